/*
 * Drives the object's audio source: OnEnable applies the stored sound setting and then starts
 * playback, and OnDisable mutes.
 */
#include "progression/GachaSoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

void GachaSoundManager::OnEnable() {
    GachaSoundControl();
    if (mvz::AudioSource* source = mvz::audioSourceOf(&gameObject())) source->play();
}

void GachaSoundManager::OnDisable() {
    // The source is muted, not stopped; GachaSoundControl sets the mute afresh at the next enable.
    if (mvz::AudioSource* source = mvz::audioSourceOf(&gameObject())) source->setMute(true);
}

// "soundON" holds 1 when the sound is switched off.
void GachaSoundManager::GachaSoundControl() {
    if (mvz::AudioSource* source = mvz::audioSourceOf(&gameObject())) {
        source->setMute(mvz::prefs().getInt("soundON") == 1);
    }
}
