#pragma once

#include <string>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace social {

// Shows a text that another player or the server wrote (a name, a country, a club's name)
// exactly as written: a rich-text label gets it escaped, so it is never read as markup.
inline void ShowPlayerText(engine::ui::Text& label, const std::string& text) {
    label.SetText(label.richText ? engine::ui::EscapeRichText(text) : text);
}

}  // namespace social
