/*
 * Builds mono clips by summing sines, decaying tones and filtered noise into float buffers.
 * Effects and beds are filled sample by sample from t = i / kRate, while melodic clips turn note
 * names into tones that are added into the buffer, so notes can overlap. Sums may pass 1 along the
 * way; normalise() brings them to a chosen peak before wav() clamps and packs them. A Noise is one
 * running sequence, so adding, dropping or reordering a draw changes everything drawn after it.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Seconds to a sample count, rounded down: 0.5 s gives 11025. Negative times give 0, which keeps
// the cast to an unsigned type valid.
std::size_t frames(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

// A two-pole band-pass (constant peak gain), enough for crowd colours.
struct BandPass {
    // The x and y fields are the last two inputs and outputs, so a filter object belongs to one
    // stream of samples. The b1 term of this filter is zero and is left out.
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double centre, double q) {
        // A larger q gives a smaller alpha and a narrower band. Dividing by a0 here saves doing it
        // for each sample.
        const double w = 2 * kPi * centre / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
};

// One-pole low-pass: each sample moves y by the fraction a towards the input. A cutoff of 5000 Hz
// gives a = 1 - exp(-1.42), about 0.76; a lower cutoff gives a smaller a and a duller sound.
struct LowPass {
    double a = 0, y = 0;
    explicit LowPass(double cutoff) : a(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
    float operator()(float x) { return static_cast<float>(y += a * (x - y)); }
};

// The place of a letter in the string is its semitone above C, the blanks standing for the black
// keys: A is at 9. C5 is thus (0 - 9 + 12) / 12 octaves above 440, or 523.25 Hz. Without a digit
// the octave is 4. An unknown letter gives 0, which callers take as no sound.
double noteHz(const std::string& name) {
    static const char* letters = "C D EF G A B";
    if (name.empty()) return 0;
    const char* at = std::strchr(letters, name[0]);
    if (at == nullptr || name[0] == ' ') return 0;
    int semitone = static_cast<int>(at - letters);
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#') ++semitone, ++i;
    if (i < name.size() && name[i] == 'b') --semitone, ++i;
    const int octave = i < name.size() ? name[i] - '0' : 4;
    return 440.0 * std::pow(2.0, (semitone - 9 + (octave - 4) * 12) / 12.0);
}

// A plucked bell-like tone: a few harmonics, quick attack, exponential fall.
void tone(Samples& s, std::size_t at, double hz, double seconds, double gain) {
    const std::size_t n = frames(seconds);
    // The buffer only grows, and the loop below adds to it, so earlier notes still ringing are
    // kept.
    if (s.size() < at + n) s.resize(at + n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The 8 ms ramp avoids a click at the start. The fall is scaled by `seconds`, so a tone of
        // any length ends at exp(-4), about 2 percent.
        const double env = std::min(1.0, t / 0.008) * std::exp(-t * 4.0 / seconds);
        const double v = std::sin(2 * kPi * hz * t) + 0.35 * std::sin(4 * kPi * hz * t) + 0.12 * std::sin(6 * kPi * hz * t);
        s[at + i] += static_cast<float>(gain * env * v);
    }
}

}  // namespace

Noise::Noise(const std::string& seedText) : s_(1469598103934665603ull) {
    for (unsigned char c : seedText) {
        s_ ^= c;
        s_ *= 1099511628211ull;
    }
    // The shifts and xors in unit() would turn a zero state into zero for ever.
    if (s_ == 0) s_ = 1;
}

double Noise::unit() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    // A double holds 53 significant bits, so the top 53 of the state convert exactly and the
    // result stays below 1.
    return double(s_ >> 11) / double(1ull << 53);
}

float Noise::next() { return static_cast<float>(unit() * 2.0 - 1.0); }

Samples click() {
    Samples s(frames(0.06), 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The decay reaches exp(-8.4) by the end of the 0.06 s, so no fade-out is needed.
        s[i] = static_cast<float>(std::exp(-t * 140) * (std::sin(2 * kPi * 1900 * t) + 0.5 * std::sin(2 * kPi * 3100 * t)));
    }
    return s;
}

Samples knock(Noise& n) {
    Samples s(frames(0.35), 0.0f);
    // Both filters ring from the same short noise burst, one around 1150 Hz and one around 420 Hz;
    // the fading 760 Hz sine adds a definite pitch.
    BandPass wood(1150, 6), body(420, 3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const float burst = n.next() * static_cast<float>(std::exp(-t * 90));
        s[i] = 2.5f * wood(burst) + 1.2f * body(burst) +
               static_cast<float>(0.5 * std::exp(-t * 30) * std::sin(2 * kPi * 760 * t));
    }
    return s;
}

Samples coins(Noise& n, bool up) {
    Samples s;
    const double base[] = {1318.5, 1568.0, 1975.5, 2637.0};
    for (int i = 0; i < 6; ++i) {
        // Rising runs through the base notes 0 1 2 3 0 1, falling through 3 2 1 0 3 2 and an
        // octave lower. Each note is detuned by up to 1 percent.
        const int k = up ? i % 4 : 3 - i % 4;
        const double hz = base[k] * (1.0 + 0.01 * n.next());
        tone(s, frames(i * 0.07), up ? hz : hz * 0.5, 0.35, 0.45);
    }
    // The last tone starts at 0.35 s and ends at 0.7 s, so this only adds silence.
    s.resize(frames(0.9), 0.0f);
    return s;
}

Samples reel(Noise& n, double seconds) {
    Samples s(frames(seconds), 0.0f);
    BandPass tick(2600, 8);
    // Fourteen ticks a second, each a 20 ms burst; the filter keeps its state from one tick to the
    // next.
    const std::size_t step = frames(1.0 / 14);
    for (std::size_t at = 0; at < s.size(); at += step)
        for (std::size_t i = 0; i < frames(0.02) && at + i < s.size(); ++i)
            s[at + i] += 3.0f * tick(n.next() * static_cast<float>(std::exp(-double(i) / kRate * 300)));
    return s;
}

Samples rocket(Noise& n) {
    Samples s(frames(1.6), 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        if (t < 1.0) {
            const double env = t / 1.0;
            // As hz is multiplied by t again inside the sine, the pitch heard rises by 4800 Hz
            // over the second, from 400 to 5200, not by 2400.
            const double hz = 400 + 2400 * t;
            s[i] = static_cast<float>(0.35 * env * n.next() + 0.2 * env * std::sin(2 * kPi * hz * t));
        } else {
            const double u = t - 1.0;
            s[i] = static_cast<float>(std::exp(-u * 9) * n.next());
        }
    }
    LowPass soft(5000);
    for (float& v : s) v = soft(v);
    return s;
}

Samples sweep(bool up, double seconds) {
    Samples s(frames(seconds), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate, u = t / seconds;
        const double hz = up ? 300 + 900 * u : 1200 - 950 * u;
        // Summing the phase makes the pitch heard equal hz at each moment, without jumps: 300 to
        // 1200 Hz going up, 1200 to 250 going down.
        phase += 2 * kPi * hz / kRate;
        s[i] = static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.01) * (1 - u));
    }
    return s;
}

Samples splash(Noise& n) {
    Samples s(frames(2.2), 0.0f);
    LowPass lp(1800);
    for (std::size_t i = 0; i < frames(0.9); ++i) {
        const double t = double(i) / kRate;
        s[i] = lp(n.next()) * static_cast<float>(std::sin(kPi * t / 0.9) * 0.8);
    }
    // The chord enters before the whoosh has died away and ends at 2.1 s, inside the 2.2 s buffer.
    for (double hz : {523.25, 659.25, 783.99, 1046.5}) tone(s, frames(0.7), hz, 1.4, 0.25);
    return s;
}

Samples crowd(Noise& n, int level, double seconds) {
    Samples s(frames(seconds), 0.0f);
    // Several groups of voices, each a band of noise whose loudness drifts.
    const int groups = 6;
    // `level` indexes these two arrays unchecked, so it must be 0 to 3.
    const double gain[] = {0.35, 0.6, 0.9, 1.0};
    const double bright[] = {700, 1100, 1600, 2100};
    for (int g = 0; g < groups; ++g) {
        // The six bands spread from 0.55 to 1.3 times the level's centre: 385 to 910 Hz at level
        // 0.
        BandPass band(bright[level] * (0.55 + 0.15 * g), 0.9);
        const double rate = 0.15 + 0.35 * n.unit() + (level >= 2 ? 0.3 : 0.0);
        // A random phase and rate for each group keep them from swelling together.
        const double phase = n.unit() * 2 * kPi;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / kRate;
            double amp = 0.6 + 0.4 * std::sin(2 * kPi * rate * t + phase);
            // A cheer also arches over its length, from half loudness at the ends to full in the
            // middle.
            if (level == 3) amp *= 0.5 + 0.5 * std::sin(kPi * std::min(1.0, t / seconds));
            s[i] += static_cast<float>(gain[level] * amp) * band(n.next());
        }
    }
    // Claps and whistles on the louder beds.
    if (level >= 2) {
        BandPass clap(1800, 2);
        const int claps = static_cast<int>(seconds * (level == 3 ? 30 : 12));
        for (int c = 0; c < claps; ++c) {
            // unit() stays below 1, so a clap starts inside the buffer; the inner loop cuts one
            // that would run past the end.
            const std::size_t at = static_cast<std::size_t>(n.unit() * double(s.size()));
            for (std::size_t i = 0; i < frames(0.015) && at + i < s.size(); ++i)
                s[at + i] += 0.6f * clap(n.next());
        }
    }
    if (level == 3) {
        for (int w = 0; w < 3; ++w) {
            // The latest start is 0.9 s before the end, which leaves room for the 0.5 s whistle.
            const double start = 0.3 + n.unit() * (seconds - 1.2), hz = 1800 + 600 * n.unit();
            const std::size_t at = frames(start);
            for (std::size_t i = 0; i < frames(0.5) && at + i < s.size(); ++i) {
                const double t = double(i) / kRate;
                s[at + i] += static_cast<float>(0.15 * std::sin(kPi * t / 0.5) * std::sin(2 * kPi * (hz + 300 * t) * t));
            }
        }
    }
    return s;
}

Samples swell(Noise& n, int level, double seconds) {
    Samples s = crowd(n, level, seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // Taking the smaller ramp lets a clip shorter than 0.95 s peak early instead of jumping
        // between rise and fall.
        const double rise = std::min(1.0, t / 0.35), fall = std::min(1.0, (seconds - t) / 0.6);
        s[i] *= static_cast<float>(std::max(0.0, std::min(rise, fall)));
    }
    return s;
}

Samples jingle(const std::string& notes, double beat) {
    Samples s;
    std::istringstream in(notes);
    std::string note;
    std::size_t at = 0;
    while (in >> note) {
        const double hz = noteHz(note);
        // A note rings for 2.5 beats while the next starts after one, so notes overlap. A name
        // noteHz() doesn't know becomes a rest of one beat.
        if (hz > 0) tone(s, at, hz, beat * 2.5, 0.4);
        at += frames(beat);
    }
    s.resize(at + frames(beat * 2.5), 0.0f);
    return s;
}

Samples loopTune(const std::string& chords, double barSeconds, int repeats) {
    std::vector<std::vector<double>> bars;
    std::istringstream in(chords);
    std::string chord;
    while (in >> chord) {
        std::vector<double> hz;
        std::istringstream notes(chord);
        std::string note;
        while (std::getline(notes, note, '-'))
            if (double f = noteHz(note); f > 0) hz.push_back(f);
        // Chords without a playable note are dropped, so hz[0] and the modulo by hz.size() below
        // are valid.
        if (!hz.empty()) bars.push_back(hz);
    }
    Samples s(frames(barSeconds * double(bars.size()) * repeats), 0.0f);
    const double step = barSeconds / 8;
    std::size_t bar = 0;
    for (int r = 0; r < repeats; ++r) {
        for (const auto& hz : bars) {
            const std::size_t at = frames(barSeconds * double(bar++));
            tone(s, at, hz[0] / 2, barSeconds, 0.35);  // the bass note
            // Eight steps cycle through the chord: three notes play as 0 1 2 0 1 2 0 1.
            for (int k = 0; k < 8; ++k) tone(s, at + frames(step * k), hz[k % hz.size()], step * 3, 0.18);
        }
    }
    // The last steps ring up to a quarter bar past the end; cutting them keeps the exact bar
    // length that looping needs.
    s.resize(frames(barSeconds * double(bars.size()) * repeats), 0.0f);
    return s;
}

void mixInto(Samples& into, const Samples& what, double gain, std::size_t at) {
    if (into.size() < at + what.size()) into.resize(at + what.size(), 0.0f);
    for (std::size_t i = 0; i < what.size(); ++i) into[at + i] += static_cast<float>(gain) * what[i];
}

void normalise(Samples& s, double peak) {
    float most = 0;
    for (float v : s) most = std::max(most, std::fabs(v));
    // Silence, or an empty clip, would otherwise divide by zero.
    if (most <= 0) return;
    const float k = static_cast<float>(peak / most);
    for (float& v : s) v *= k;
}

void makeLoop(Samples& s, double fade) {
    // At most half the clip, so the head and the tail being blended don't overlap.
    const std::size_t n = std::min(frames(fade), s.size() / 2);
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(double(i) / double(n));
        // The first sample becomes the one that followed the new last sample, so the jump back is
        // continuous; the blend then moves over to the original start. The clip gets shorter by n
        // samples.
        s[i] = s[i] * w + s[s.size() - n + i] * (1 - w);
    }
    s.resize(s.size() - n);
}

std::vector<std::uint8_t> wav(const Samples& s) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(s.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size field counts what follows it: 36 more header bytes, then the samples.
    u32(36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(data);
    for (float v : s) {
        // Clamping comes first, as a value beyond full scale would wrap to the opposite sign in 16
        // bits.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

}  // namespace soundgen
