#include "application/ApplicationManager.h"

#include <utility>

#include "core/Helper.h"
#include "core/Provider.h"
#include "core/config/ConfigurationData.h"
#include "economy/FacebookPost.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "ui/ResourcesLoader.h"
#include "ui/WindowType.h"
#include "ui/popups/Loaders.h"

namespace {

// A loader layout from the layout loader, shown at once; null (logged) when there is none.
engine::GameObject* FetchLoader(WindowType type) {
    ::ResourcesLoader* layouts =
        Provider::Instance() ? Provider::Instance()->ResourcesLoader() : nullptr;
    engine::Log::Info(std::string("Provider.Instance.ResourcesLoader: ") +
                      (layouts ? layouts->gameObject().name() : "null"));
    return layouts ? layouts->GetPopUp(type) : nullptr;
}

}  // namespace

void ApplicationManager::Init() {
    engine::Log::Info("[ApplicationManager][Init] starting");
    if (ConfigurationData* configuration = ConfigurationData::Instance()) {
        const engine::Ref<ApplicationManager> self(this);
        configuration->initFeedDataList = [self] {
            if (self) self->InitFeedDataList();
        };
        configuration->initPostfixes = [self] {
            if (self) self->InitPostfixes();
        };
    }
    LoaderHandler(true);
    SendLoaderEvent.Add(this, &ApplicationManager::LoaderHandler);
    world().clock().SetTargetFrameRate(30);
}

void ApplicationManager::InitFeedDataList() {
    ::FacebookPost* posts = Provider::Instance() ? Provider::Instance()->FacebookPost() : nullptr;
    if (!posts) {
        engine::Log::Error("[ApplicationManager][InitFeedDataList] no social posts: no feed texts");
        return;
    }
    convertDataList = posts->InitFeedDataList();
}

void ApplicationManager::InitPostfixes() {
    const ConfigurationData* configuration = ConfigurationData::Instance();
    const auto& loaded = configuration ? configuration->pokerConfiguration : nullptr;
    ::Helper* helper = Provider::Instance() ? Provider::Instance()->Helper() : nullptr;
    if (!loaded || !helper) return;
    const std::string postfixes = loaded->money ? loaded->money->postfixes : std::string();
    if (auto keys = Helper::BuildConvertDataKeys(postfixes))
        helper->convertDataKeys = std::move(*keys);
}

void ApplicationManager::LoaderHandler(bool open) {
    if (!loader) {
        loader = FetchLoader(WindowType::Loader);
        if (open) return;
        DisableLoaders();
        return;
    }
    loader->SetActive(open);
    if (open) return;
    if (state == ApplicationState::Room) {
        if (auto* provider = Provider::Instance()) provider->EventManager()->ShowRoom();
    }
    DisableLoaders();
}

void ApplicationManager::SendLoader(bool open) {
    if (!SendLoaderEvent.Empty()) SendLoaderEvent.Raise(open);
}

void ApplicationManager::DisableLoaders() {
    if (simpleLoader) simpleLoader->SetActive(false);
    if (loader) loader->SetActive(false);
}

void ApplicationManager::SendSimpleLoader(bool open, const std::string& message) {
    if (!simpleLoader) {
        simpleLoader = FetchLoader(WindowType::SimpleLoader);
    } else {
        simpleLoader->SetActive(open);
        if (!open && state == ApplicationState::Room) {
            if (auto* provider = Provider::Instance()) provider->EventManager()->ShowRoom();
        }
    }
    if (!simpleLoader) return;
    if (auto* text = simpleLoader->GetComponent<SimpleLoader>()) text->SetText(message);
}
