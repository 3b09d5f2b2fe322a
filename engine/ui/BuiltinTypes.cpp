/*
 * Gives the component registry the engine's widgets: for each one, the name that layouts use and,
 * mostly, a bind step listing what a layout may set, wire or call. A bind step runs at once inside
 * Register and fills the type's lists before the type is stored. Those lists hold functions built
 * around member pointers, so no widget is touched until a layout value is applied to it. The
 * strings are matched exactly: renaming one breaks the layouts that use it, while renaming the C++
 * member does not.
 */
#include "engine/ui/BuiltinTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// Adds the fields that drawn widgets get from Graphic. It is a template because the binder belongs
// to the concrete type T: the member pointers are Graphic's, and Field checks at compile time that
// T derives from it. Inherit would need Graphic to be registered, and it is not among the types
// below.
template <class T>
void BindGraphic(Binder<T>& b) {
    b.Field("color", &Graphic::color);
    b.Field("raycastTarget", &Graphic::raycastTarget);
}

// The same for widgets built on Selectable. FindField returns the first match, so a later binding
// that repeats one of these names would never be found.
template <class T>
void BindSelectable(Binder<T>& b) {
    b.Field("interactable", &Selectable::interactable);
    b.Field("normalLook", &Selectable::normalLook);
    b.Field("pressedLook", &Selectable::pressedLook);
}

// Shared by Image and SpriteRenderer. Enum takes its list by value, so each binding keeps a copy
// of its own.
const std::vector<std::pair<std::string, Material>> kMaterials = {
    {"Default", Material::Default}, {"Greyscale", Material::Greyscale}};

}  // namespace

// The registry calls this itself. A direct call before the registry's first use registers
// everything twice: its first Add triggers the registry's own call, and the outer one then
// replaces all fourteen types, retiring the first set.
void RegisterBuiltinTypes() {
    ComponentRegistry::Register<RectTransform>("RectTransform", [](Binder<RectTransform>& b) {
        b.Field("anchorMin", &RectTransform::anchorMin);
        b.Field("anchorMax", &RectTransform::anchorMax);
        b.Field("pivot", &RectTransform::pivot);
        b.Field("anchoredPosition", &RectTransform::anchoredPosition);
        b.Field("sizeDelta", &RectTransform::sizeDelta);
        b.Field("localScale", &RectTransform::localScale);
        b.Field("localRotation", &RectTransform::localRotation);
    });
    ComponentRegistry::Register<Canvas>("Canvas", [](Binder<Canvas>& b) {
        b.Field("sortingOrder", &Canvas::sortingOrder);
        b.Field("overrideSorting", &Canvas::overrideSorting);
    });
    // This interactable is the group's own flag, which GroupStateOf combines with those of the
    // groups above; the one that BindSelectable adds belongs to a single widget.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](Binder<CanvasGroup>& b) {
        b.Field("alpha", &CanvasGroup::alpha);
        b.Field("interactable", &CanvasGroup::interactable);
        b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    });
    ComponentRegistry::Register<Image>("Image", [](Binder<Image>& b) {
        BindGraphic(b);
        b.Field("sprite", &Image::sprite);
        // A layout's "Greyscale" is matched against kMaterials and stands for Material::Greyscale.
        b.Enum("material", &Image::material, kMaterials);
        b.Enum("type", &Image::type,
               {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
        b.Enum("fillMethod", &Image::fillMethod,
               {{"Horizontal", Image::FillMethod::Horizontal},
                {"Vertical", Image::FillMethod::Vertical},
                {"Radial360", Image::FillMethod::Radial360}});
        b.Field("fillOrigin", &Image::fillOrigin);
        b.Field("fillAmount", &Image::fillAmount);
        b.Field("fillClockwise", &Image::fillClockwise);
        b.Field("clipRect", &Image::clipRect);
        b.Field("preserveAspect", &Image::preserveAspect);
    });
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", [](Binder<SpriteRenderer>& b) {
        BindGraphic(b);
        b.Field("sprite", &SpriteRenderer::sprite);
        b.Enum("material", &SpriteRenderer::material, kMaterials);
        b.Field("sortingOrder", &SpriteRenderer::sortingOrder);
        b.Field("flipX", &SpriteRenderer::flipX);
        b.Field("flipY", &SpriteRenderer::flipY);
    });
    ComponentRegistry::Register<Text>("Text", [](Binder<Text>& b) {
        BindGraphic(b);
        b.Field("text", &Text::text);
        b.Field("fontSize", &Text::fontSize);
        b.Field("bold", &Text::bold);
        b.Enum("alignment", &Text::alignment,
               {{"UpperLeft", TextAnchor::UpperLeft},
                {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight},
                {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter},
                {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft},
                {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}});
        b.Field("richText", &Text::richText);
        b.Field("bestFit", &Text::bestFit);
        b.Field("minSize", &Text::minSize);
        b.Field("maxSize", &Text::maxSize);
        b.Field("horizontalOverflow", &Text::horizontalOverflow);
        b.Field("verticalOverflow", &Text::verticalOverflow);
        b.Field("lineSpacing", &Text::lineSpacing);
    });
    ComponentRegistry::Register<Button>("Button", [](Binder<Button>& b) {
        BindSelectable(b);
        b.Event("onClick", &Button::onClick);
        // Lets another event in a layout click this button. The call goes through Click, so a
        // button that is not interactable stays silent.
        b.Handler("Click", &Button::Click);
    });
    ComponentRegistry::Register<Toggle>("Toggle", [](Binder<Toggle>& b) {
        BindSelectable(b);
        b.Field("checkmark", &Toggle::checkmark);
        // Custom rather than Field, so that the value goes through the toggle's setter instead of
        // straight into a member. It is read into a local first: on an error the toggle keeps its
        // state and the error text goes back to the caller.
        b.Custom("isOn", [](Toggle& t, const LayoutValue& value, const LayoutScope& scope) {
            bool on = false;
            auto error = ReadValue(value, scope, on);
            if (error.empty()) t.SetIsOnWithoutNotify(on);
            return error;
        });
        b.Event("onValueChanged", &Toggle::onValueChanged);
        b.Handler("SetIsOn", &Toggle::SetIsOn);
    });
    ComponentRegistry::Register<Slider>("Slider", [](Binder<Slider>& b) {
        BindSelectable(b);
        b.Field("minValue", &Slider::minValue);
        b.Field("maxValue", &Slider::maxValue);
        b.Field("wholeNumbers", &Slider::wholeNumbers);
        // As with isOn, a value that cannot be read leaves the slider as it was; the 0 that v
        // starts with is not passed on after an error.
        b.Custom("value", [](Slider& s, const LayoutValue& value, const LayoutScope& scope) {
            float v = 0;
            auto error = ReadValue(value, scope, v);
            if (error.empty()) s.SetValueWithoutNotify(v);
            return error;
        });
        b.Enum("direction", &Slider::direction,
               {{"LeftToRight", Slider::Direction::LeftToRight},
                {"RightToLeft", Slider::Direction::RightToLeft},
                {"BottomToTop", Slider::Direction::BottomToTop},
                {"TopToBottom", Slider::Direction::TopToBottom}});
        b.Field("fillRect", &Slider::fillRect);
        b.Field("handleRect", &Slider::handleRect);
        b.Event("onValueChanged", &Slider::onValueChanged);
        b.Handler("SetValue", &Slider::SetValue);
    });
    // Without BindSelectable, a layout that names interactable on a ScrollRect finds no such
    // field.
    ComponentRegistry::Register<ScrollRect>("ScrollRect", [](Binder<ScrollRect>& b) {
        b.Field("content", &ScrollRect::content);
        b.Field("viewport", &ScrollRect::viewport);
        b.Field("horizontal", &ScrollRect::horizontal);
        b.Field("vertical", &ScrollRect::vertical);
        b.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
        b.Event("onValueChanged", &ScrollRect::onValueChanged);
    });
    // No bind step: a layout can add the mask by name, but FindField and FindHandler find nothing
    // on it.
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<InputField>("InputField", [](Binder<InputField>& b) {
        BindSelectable(b);
        b.Field("textComponent", &InputField::textComponent);
        b.Field("placeholder", &InputField::placeholder);
        b.Field("characterLimit", &InputField::characterLimit);
        b.Field("password", &InputField::password);
        b.Field("multiLine", &InputField::multiLine);
        // The string is moved into the setter only once it has been read without error, so a bad
        // value does not clear the text already there.
        b.Custom("text", [](InputField& f, const LayoutValue& value, const LayoutScope& scope) {
            std::string text;
            auto error = ReadValue(value, scope, text);
            if (error.empty()) f.SetTextWithoutNotify(std::move(text));
            return error;
        });
        b.Event("onBeginEdit", &InputField::onBeginEdit);
        b.Event("onValueChanged", &InputField::onValueChanged);
        b.Event("onEndEdit", &InputField::onEndEdit);
        b.Event("onSubmit", &InputField::onSubmit);
        b.Handler("ActivateInputField", &InputField::ActivateInputField);
    });
    ComponentRegistry::Register<Dropdown>("Dropdown", [](Binder<Dropdown>& b) {
        BindSelectable(b);
        b.Field("options", &Dropdown::options);
        b.Field("captionText", &Dropdown::captionText);
        // Read as an int, where the slider's value is a float; on an error the current choice
        // stays.
        b.Custom("value", [](Dropdown& d, const LayoutValue& value, const LayoutScope& scope) {
            int v = 0;
            auto error = ReadValue(value, scope, v);
            if (error.empty()) d.SetValueWithoutNotify(v);
            return error;
        });
        b.Field("itemHeight", &Dropdown::itemHeight);
        b.Field("fontSize", &Dropdown::fontSize);
        b.Event("onValueChanged", &Dropdown::onValueChanged);
        b.Handler("Show", &Dropdown::Show);
        b.Handler("Hide", &Dropdown::Hide);
    });
    ComponentRegistry::Register<LayoutGroup>("LayoutGroup", [](Binder<LayoutGroup>& b) {
        // These names belong to this binding alone: Slider has a direction field too, with four
        // names of its own.
        b.Enum("direction", &LayoutGroup::direction,
               {{"Vertical", LayoutGroup::Direction::Vertical},
                {"Horizontal", LayoutGroup::Direction::Horizontal}});
        b.Field("spacing", &LayoutGroup::spacing);
        b.Field("paddingStart", &LayoutGroup::paddingStart);
        b.Field("paddingEnd", &LayoutGroup::paddingEnd);
        b.Field("fitContent", &LayoutGroup::fitContent);
    });
}

}  // namespace engine::ui
