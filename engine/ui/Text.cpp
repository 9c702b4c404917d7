/*
 * Exposes the label's fields to reflection; the code here draws nothing.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Text) {
    t.Base<Behaviour>();
    FIELDS(text, font, fontSize, fontStyle, color, alignment, richText, raycastTarget);
}

}  // namespace engine
