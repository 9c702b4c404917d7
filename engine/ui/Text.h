// A text label: the string, its font, size, colour and alignment. A front end draws it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
REFLECT_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

class Text : public Behaviour {
    REFLECT_TYPE(Text)
  public:
    std::string text;
    std::string font = "Arial";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color{0.196f, 0.196f, 0.196f, 1.f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool raycastTarget = true;
};

}  // namespace engine
