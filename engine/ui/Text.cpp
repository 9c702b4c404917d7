#include "engine/ui/Text.h"

namespace engine {

DIRTBIKE_REGISTER(Text) {
    t.Base<Behaviour>();
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("fontStyle", &Text::fontStyle);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("richText", &Text::richText);
    t.Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
