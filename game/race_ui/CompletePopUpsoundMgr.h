// The success pop-up's music: its source starts 14.5 s into the clip, on the cheering part.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

class CompletePopUpsoundMgr : public engine::Behaviour {
    REFLECT_TYPE(CompletePopUpsoundMgr)
  public:
    engine::Handle<engine::AudioSource> source;

    void OnEnable() override;
};
