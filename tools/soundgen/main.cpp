// mvz-soundgen: writes the game's sound clips from the sound table.
//
//   mvz-soundgen --out DIR [--stamp FILE] [--only NAME]... TABLE.snd
//
// Every clip goes to DIR/SOUNDS/<name>.wav (16-bit mono PCM). Table lines:
//   effect NAME sound=click|knock|coins-up|coins-down|reel|rocket|sweep-up|sweep-down|splash [seconds=S]
//   crowd  NAME level=low|medium|high|cheer seconds=S     a loopable bed
//   speech NAME text="..." [swell=low|medium|high|cheer] [pitch=N] [rate=N] [voice=LANGUAGE] [chime=NOTES]
//   jingle NAME notes="C5 E5 G5" [beat=S] [swell=...]
//   music  NAME chords="C4-E4-G4 A3-C4-E4 ..." bar=S repeats=N
// Speech is spoken by espeak-ng and mixed over a short crowd swell. A file
// whose bytes would not change is not touched; clips no table names any
// more are removed from DIR/SOUNDS. Exit 1 on a table error.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/gen/Args.h"
#include "tools/gen/Files.h"
#include "tools/gen/Tokens.h"
#include "tools/soundgen/Synth.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// One table line: its first two tokens, its key=value pairs, and file:line for messages.
struct Clip {
    std::string kind, name, source;
    std::map<std::string, std::string> keys;
    std::string key(const std::string& k, const std::string& fallback = "") const {
        auto it = keys.find(k);
        return it == keys.end() ? fallback : it->second;
    }
    // An empty value counts as missing and gives the fallback, but text that isn't a number reads
    // as 0.
    double number(const std::string& k, double fallback) const {
        const std::string v = key(k);
        return v.empty() ? fallback : std::atof(v.c_str());
    }
};

// Where onSamples() puts the speech. The callback gets no buffer from speakHere(), so this global
// carries it, and it is set only while synthesis runs.
Samples* speechOut = nullptr;

int onSamples(short* wav, int count, espeak_EVENT*) {
    // espeak-ng passes a null wav to signal the end of synthesis. Returning 0 tells it to carry
    // on.
    if (wav != nullptr && speechOut != nullptr)
        for (int i = 0; i < count; ++i) speechOut->push_back(static_cast<float>(wav[i] / 32768.0));
    return 0;
}

// Speaks in this process: espeak-ng started, the words, at kRate.
Samples speakHere(const Clip& c, std::string& error) {
    Samples out;
    // The return value is the engine's sample rate. With the DONT_EXIT option a missing data
    // folder comes back as an error instead of ending the process.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        error = "espeak-ng could not start (is espeak-ng-data installed?)";
        return out;
    }
    espeak_SetSynthCallback(onSamples);
    const std::string language = c.key("voice", "en-gb");
    // Zeroed, so that fields not set here put no condition on the voice chosen.
    espeak_VOICE voice{};
    voice.languages = language.c_str();
    voice.gender = 1;  // male
    if (espeak_SetVoiceByProperties(&voice) != EE_OK) {
        error = "no voice for '" + language + "'";
        return out;
    }
    espeak_SetParameter(espeakRATE, static_cast<int>(c.number("rate", 165)), 0);
    espeak_SetParameter(espeakPITCH, static_cast<int>(c.number("pitch", 45)), 0);
    espeak_SetParameter(espeakRANGE, static_cast<int>(c.number("range", 70)), 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    const std::string text = c.key("text");
    Samples raw;
    speechOut = &raw;
    // The size includes the terminating zero byte.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    // Waits until all samples are delivered; `raw` must stay in place as the target until then.
    espeak_Synchronize();
    speechOut = nullptr;
    if (rate == kRate) return raw;
    // Linear resampling: p walks through the raw samples, and each output blends the two around
    // it. An engine at 44100 Hz would give a step of 2. The loop stops while raw[i + 1] still
    // exists.
    const double step = double(rate) / kRate;
    for (double p = 0; p + 1 < double(raw.size()); p += step) {
        const std::size_t i = static_cast<std::size_t>(p);
        const float f = static_cast<float>(p - double(i));
        out.push_back(raw[i] * (1 - f) + raw[i + 1] * f);
    }
    return out;
}

// espeak-ng keeps state from one utterance to the next and cannot be
// restarted in one process, so each clip is spoken by a child of its own:
// a clip sounds the same whatever was spoken before it.
Samples speak(const Clip& c, std::string& error) {
    // The pipe must exist before the fork, so that both processes hold its ends.
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "cannot make a pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        error = "cannot start a speaker";
        return {};
    }
    // The child sends a sample count and then the raw floats. It leaves through _exit, so output
    // buffers copied from the parent aren't flushed a second time.
    if (child == 0) {
        ::close(fds[0]);
        std::string why;
        const Samples s = speakHere(c, why);
        // A failure sends a count of 0 and a nonzero exit status. The text in `why` stays in the
        // child; the parent reports a message of its own.
        const std::uint32_t n = why.empty() ? static_cast<std::uint32_t>(s.size()) : 0;
        bool ok = ::write(fds[1], &n, sizeof n) == sizeof n;
        const char* p = reinterpret_cast<const char*>(s.data());
        // A pipe may accept only part of the data at once, so both sides loop until nothing is
        // left.
        for (std::size_t left = n * sizeof(float); ok && left > 0;) {
            const ssize_t w = ::write(fds[1], p, left);
            ok = w > 0;
            if (ok) p += w, left -= static_cast<std::size_t>(w);
        }
        ::_exit(ok && why.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    Samples s;
    std::uint32_t n = 0;
    // The parent has closed its copy of the write end, so if the child dies early this read
    // returns 0 instead of waiting for ever.
    bool ok = ::read(fds[0], &n, sizeof n) == sizeof n;
    if (ok) {
        s.resize(n);
        char* p = reinterpret_cast<char*>(s.data());
        for (std::size_t left = n * sizeof(float); ok && left > 0;) {
            const ssize_t r = ::read(fds[0], p, left);
            ok = r > 0;
            if (ok) p += r, left -= static_cast<std::size_t>(r);
        }
    }
    ::close(fds[0]);
    // Reaped only after the pipe is drained: a child with more samples than the pipe holds blocks
    // until they are read, and waiting first would hang both.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "espeak-ng could not speak (is espeak-ng-data installed?)";
        return {};
    }
    return s;
}

// The result indexes the tables in crowd() and the peaks in make(). An unknown or empty name gives
// -1, which callers must reject before using it.
int level(const std::string& name) {
    if (name == "low") return 0;
    if (name == "medium") return 1;
    if (name == "high") return 2;
    if (name == "cheer") return 3;
    return -1;
}

// A call over a crowd swell: the swell starts first, the words ride on it.
Samples overSwell(const Clip& c, const Samples& words, Noise& n, std::string& error) {
    const std::string s = c.key("swell", "medium");
    if (s == "none") return words;
    const int l = level(s);
    if (l < 0) {
        error = "unknown swell '" + s + "'";
        return {};
    }
    const double lead = 0.25;
    // The swell outlasts the words by 0.9 s, and its final fall takes 0.6 s, so it fades only
    // after the last word. Two seconds of words give a clip of 3.15 s.
    Samples out = swell(n, l, double(words.size()) / kRate + lead + 0.9);
    // Callers bring the words to a peak of 0.8 or 0.9 beforehand, so 0.32 keeps the crowd
    // underneath.
    normalise(out, 0.32);
    mixInto(out, words, 1.0, static_cast<std::size_t>(lead * kRate));
    return out;
}

Samples make(const Clip& c, std::string& error) {
    // Seeded by the clip's name alone: its place in the table doesn't matter, but renaming a clip
    // changes its noise.
    Noise n(c.name);
    Samples s;
    if (c.kind == "effect") {
        const std::string e = c.key("sound");
        if (e == "click") s = click();
        else if (e == "knock") s = knock(n);
        else if (e == "coins-up" || e == "coins-down") s = coins(n, e == "coins-up");
        else if (e == "reel") s = reel(n, c.number("seconds", 2.0));
        else if (e == "rocket") s = rocket(n);
        else if (e == "sweep-up" || e == "sweep-down") s = sweep(e == "sweep-up", c.number("seconds", 0.6));
        else if (e == "splash") s = splash(n);
        else error = "unknown effect '" + e + "'";
        normalise(s, 0.85);
    } else if (c.kind == "crowd") {
        const int l = level(c.key("level"));
        if (l < 0) {
            error = "unknown level '" + c.key("level") + "'";
            return {};
        }
        // One extra second is made and then folded into the start by makeLoop(), so seconds=8
        // still yields 8 s.
        const double fade = 1.0;
        s = crowd(n, l, c.number("seconds", 8) + fade);
        makeLoop(s, fade);
        // Louder levels get higher peaks; a single peak for all would level out the difference
        // between a murmur and a roar.
        const double peak[] = {0.3, 0.5, 0.75, 0.85};
        normalise(s, peak[l]);
    } else if (c.kind == "speech") {
        Samples words = speak(c, error);
        if (!error.empty()) return {};
        if (words.empty()) {
            error = "espeak-ng said nothing for '" + c.key("text") + "'";
            return {};
        }
        // Speech, chime and swell each get a known peak before mixing, so their balance doesn't
        // depend on how loud the voice came out.
        normalise(words, 0.9);
        if (!c.key("chime").empty()) {
            Samples chime = jingle(c.key("chime"), 0.09);
            normalise(chime, 0.5);
            // The chime starts together with the first word, not before it.
            mixInto(words, chime, 1.0);
        }
        s = overSwell(c, words, n, error);
        // The sum can pass full scale, with peaks of 0.9, 0.5 and 0.32, so it is scaled again
        // before wav() would clip it.
        normalise(s, 0.9);
    } else if (c.kind == "jingle") {
        Samples tune = jingle(c.key("notes"), c.number("beat", 0.14));
        normalise(tune, 0.8);
        // Without a swell key a jingle stays bare, whereas overSwell() falls back to "medium" for
        // speech.
        s = c.key("swell").empty() ? tune : overSwell(c, tune, n, error);
        normalise(s, 0.85);
    } else if (c.kind == "music") {
        s = loopTune(c.key("chords"), c.number("bar", 2.0), static_cast<int>(c.number("repeats", 2)));
        normalise(s, 0.6);
    } else {
        error = "unknown kind '" + c.kind + "'";
    }
    // Catches, for example, music whose chords hold no playable note.
    if (error.empty() && s.empty()) error = "empty clip";
    return s;
}


}  // namespace

// All tables are read and checked before the first clip is made, so one run reports every table
// error and a faulty table leaves the sounds untouched.
int main(int argc, char** argv) {
    gen::Args args;
    if (!gen::parseArgs(argc, argv, "mvz-soundgen", "TABLE.snd", args)) return 2;
    const std::string& out = args.out;
    const std::string& stamp = args.stamp;
    const std::set<std::string>& only = args.only;
    const std::vector<std::string>& tables = args.tables;

    std::vector<Clip> clips;
    std::vector<std::string> errors;
    std::set<std::string> names;
    for (const std::string& file : tables) {
        std::ifstream in(file);
        if (!in) errors.push_back(file + ": cannot be read");
        std::string line;
        std::vector<std::string> t;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = file + ":" + std::to_string(number);
            if (!gen::tokenize(line, t)) {
                errors.push_back(where + ": unclosed quote");
                continue;
            }
            // A quoted empty first token is harmless here: index 0 of an empty string reads its
            // zero terminator.
            if (t.empty() || t[0][0] == '#') continue;
            Clip c;
            std::string bad;
            // `bad` stays empty when the line has too few tokens, and the message then leaves out
            // the "got" part.
            if (t.size() < 2 || !gen::keyValues(t, 2, c.keys, bad)) {
                errors.push_back(where + ": KIND NAME key=value... expected" + (bad.empty() ? "" : ", got '" + bad + "'"));
                continue;
            }
            c.kind = t[0];
            c.name = t[1];
            c.source = where;
            // Two clips of one name would write to the same file.
            if (!names.insert(c.name).second) errors.push_back(where + ": " + c.name + " is named twice");
            clips.push_back(c);
        }
    }
    for (const std::string& n : only)
        if (!names.count(n)) errors.push_back("--only " + n + ": no such clip");
    const fs::path root = fs::path(out) / "SOUNDS";
    int written = 0, made = 0;
    for (const Clip& c : clips) {
        // Table errors skip the whole loop, and a clip that fails stops those after it.
        if (!errors.empty()) break;
        if (!only.empty() && !only.count(c.name)) continue;
        std::string error;
        const Samples s = make(c, error);
        if (!error.empty()) {
            errors.push_back(c.source + ": " + c.name + ": " + error);
            continue;
        }
        ++made;
        const std::vector<std::uint8_t> bytes = wav(s);
        const fs::path file = root / (c.name + ".wav");
        const gen::Write w = gen::writeIfChanged(file, bytes);
        if (w == gen::Write::Failed) errors.push_back("cannot write " + file.string());
        if (w == gen::Write::Written) ++written;
    }
    // After an error, `names` may lack a line that didn't parse, and removal would delete that
    // clip's file. A run with --only leaves the other files alone as well.
    const int removed = errors.empty() && only.empty() ? gen::removeOthers(root, ".wav", names) : 0;
    if (!stamp.empty() && !gen::writeList(stamp, names)) errors.push_back("cannot write " + stamp);
    if (!gen::report("mvz-soundgen", errors)) return 1;
    std::cout << "mvz-soundgen: " << made << " clips, " << written << " written, " << removed << " removed\n";
    return 0;
}
