// Renders a music score into a stereo clip that loops without a seam: whatever rings past the end of the form
// (releases, echoes, the room) is folded back over its beginning, where the next time round it would be heard.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicScore.h"

namespace engine::audio {

/// Interleaved stereo samples, exactly the score's length.
std::vector<float> RenderMusic(const MusicScore& score);
ClipPtr RenderMusicClip(const MusicScore& score);
/// Hz of a MIDI note number.
float NoteHz(float note);

}  // namespace engine::audio
