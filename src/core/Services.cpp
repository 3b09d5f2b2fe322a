/*
 * Each accessor asks Provider::Instance() anew on every call and hands on the matching service
 * pointer, or null when there is no locator. No result is kept here, so callers should ask again
 * instead of holding a pointer across scene changes. FormatterOrPlain() builds on Formatter() and
 * returns a reference, which spares its callers the null check.
 */
#include "core/Services.h"

#include "core/Helper.h"
#include "core/Provider.h"

namespace services {

::EventManager* Bus() {
    const Provider* locator = Provider::Instance();
    return locator ? locator->EventManager() : nullptr;
}

::ConnectionManager* Connection() {
    const Provider* locator = Provider::Instance();
    return locator ? locator->ConnectionManager() : nullptr;
}

::SocketIOManager* Socket() {
    const Provider* locator = Provider::Instance();
    return locator ? locator->SocketIOManager() : nullptr;
}

::ResourcesLoader* Layouts() {
    const Provider* locator = Provider::Instance();
    return locator ? locator->ResourcesLoader() : nullptr;
}

::ApplicationManager* Application() {
    const Provider* locator = Provider::Instance();
    return locator ? locator->ApplicationManager() : nullptr;
}

::FacebookPost* Posts() {
    const Provider* locator = Provider::Instance();
    return locator ? locator->FacebookPost() : nullptr;
}

::AntiSpamManager* AntiSpam() {
    const Provider* locator = Provider::Instance();
    return locator ? locator->AntiSpamManager() : nullptr;
}

::Helper* Formatter() {
    const Provider* locator = Provider::Instance();
    return locator ? locator->Helper() : nullptr;
}

const ::Helper& FormatterOrPlain() {
    // Built on the first call and kept until the program ends, so a reference to it stays valid.
    static const ::Helper kPlain;
    const ::Helper* helper = Formatter();
    return helper ? *helper : kPlain;
}

}  // namespace services
