#include "engine/ui/Text.h"

namespace engine {

DIRTBIKE_REGISTER(Text) {
    t.Base<Behaviour>();
    FIELDS(text, font, fontSize, fontStyle, color, alignment, richText, raycastTarget);
}

}  // namespace engine
