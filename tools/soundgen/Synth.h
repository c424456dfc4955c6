#pragma once
// Small synthesis kit of the sound generator: every routine writes mono float
// samples at kRate and draws its noise from a generator seeded by the clip's
// name, so the same table always gives the same files.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;
using Samples = std::vector<float>;

class Noise {
public:
    explicit Noise(const std::string& seedText);
    float next();  // uniform in [-1, 1]
    double unit(); // uniform in [0, 1)
private:
    std::uint64_t s_;
};

// --- effects (short one-shots) ---------------------------------------------------
Samples click();                    // a button's tick
Samples knock(Noise& n);            // the bat on the ball
Samples coins(Noise& n, bool up);   // coins collected (rising) or lost (falling)
Samples reel(Noise& n, double seconds);   // the spin-to-win reel's ratchet, loopable
Samples rocket(Noise& n);           // a rising whoosh and a bang
Samples sweep(bool up, double seconds);   // a tone gliding up or down
Samples splash(Noise& n);           // the opening whoosh with a bright chord

// --- beds and music -------------------------------------------------------------------
// A crowd of filtered noise: level 0 low murmur, 1 medium, 2 high roar, 3 a
// burst of cheering. Loopable: its end runs into its start.
Samples crowd(Noise& n, int level, double seconds);
// A crowd swell under a call: rises, holds the length of the call, falls.
Samples swell(Noise& n, int level, double seconds);
// A short tune from note names ("C5 E5 G5"), each `beat` seconds.
Samples jingle(const std::string& notes, double beat);
// A loopable backing of a chord progression with an arpeggio on top.
Samples loopTune(const std::string& chords, double barSeconds, int repeats);

// --- mixing ------------------------------------------------------------------------------
void mixInto(Samples& into, const Samples& what, double gain, std::size_t at = 0);
// Scales to the given peak (no change for silence).
void normalise(Samples& s, double peak);
// Joins the last `fade` seconds into the first ones, for a seamless loop.
void makeLoop(Samples& s, double fade);
// 16-bit mono PCM WAV bytes.
std::vector<std::uint8_t> wav(const Samples& s);

}  // namespace soundgen
