/*
 * Registers Receiver with the reflection system as a Behaviour, pairing each bindable method with
 * its name as a string.
 */
#include "Receiver.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(Receiver) {
    t.Base<engine::Behaviour>();
    t.Op("Hit", &Receiver::Hit);
    t.Op("Add", &Receiver::Add);
    t.Op("Say", &Receiver::Say);
    t.Op("Scale", &Receiver::Scale);
    t.Op("Flag", &Receiver::Flag);
    t.Op("Adopt", &Receiver::Adopt);
    t.Op("Two", &Receiver::Two);
}
