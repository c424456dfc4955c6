/*
 * An object with no audio source is destroyed on its first update too.
 */
#include "field/CatchSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

void CatchSound::Update() {
    mvz::AudioSource* source = mvz::audioSourceOf(&gameObject());
    if (source == nullptr || !source->isPlaying()) mvz::engine().destroy(&gameObject());
}
