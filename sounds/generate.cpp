// Synthesises the island's fourteen sound effects and writes them as pn-<name>.caf into the given folder.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds each effect in memory as mono samples and writes it to a file of its own. An effect is a
// name and a function that adds tones or noise to a shared buffer, which grows to fit the latest
// sound and mixes where sounds overlap. The main function then limits the sum, writes the file and
// stops at the first failure. Times are in seconds and pitches in Hz until tone and whoosh convert
// them with the sample rate.
constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// A soft attack and an exponential tail keep every tone free of clicks.
double envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0;
    // An attack of 0 means full level from the start and also avoids dividing by zero.
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // The exponential tail never quite reaches zero, so the last 10 ms are also faded in a
    // straight line: 5 ms before the end the factor is 0.5.
    double fade = std::min(1.0, (length - t) / 0.01);
    return rise * std::exp(-t / decay) * fade;
}

// Adds one tone whose pitch glides from `from` to `to` Hz, with a touch of its octave for brightness.
void tone(Samples& out, double start, double length, double from, double to, double level, double decay,
          double attack = 0.004) {
    double phase = 0;
    int first = int(start * kRate), count = int(length * kRate);
    // Only ever grows the buffer, filling with silence, so a shorter sound added later does not
    // cut off an earlier one.
    if (out.size() < size_t(first + count)) out.resize(first + count, 0.0f);
    for (int i = 0; i < count; ++i) {
        double t = double(i) / kRate;
        double f = from + (to - from) * (t / length);
        // The phase is summed step by step because the pitch changes: each sample advances by its
        // own frequency and the wave has no jumps. A glide from 660 to 1320 Hz passes 990 halfway.
        phase += 2 * kPi * f / kRate;
        double v = std::sin(phase) + 0.18 * std::sin(2 * phase);
        // Adds instead of assigning, which is how overlapping tones mix.
        out[first + i] += float(level * envelope(t, length, attack, decay) * v);
    }
}

// Filtered noise whose brightness sweeps, for the whoosh of a file leaving or arriving.
void whoosh(Samples& out, double start, double length, bool rising, double level) {
    // A fixed seed gives the same noise on every run, and so the same samples.
    uint32_t seed = 0x2545F491u;
    double low = 0;
    int first = int(start * kRate), count = int(length * kRate);
    if (out.size() < size_t(first + count)) out.resize(first + count, 0.0f);
    for (int i = 0; i < count; ++i) {
        // The unsigned arithmetic wraps at 32 bits by definition, as this kind of generator needs.
        seed = seed * 1664525u + 1013904223u;
        // Takes the upper 24 bits, since the low bits of such a generator repeat quickly, and
        // scales them to the range from -1 up to but not including 1.
        double noise = double(seed >> 8) / double(1u << 24) * 2 - 1;
        double x = double(i) / count;
        // The share of each new noise value that gets through the filter below. When rising it
        // goes from 0.02 to nearly 0.27, so the sound opens from dull to bright; otherwise it runs
        // the other way.
        double brightness = 0.02 + 0.25 * (rising ? x : 1 - x);
        low += brightness * (noise - low);
        // Zero at the start and 1 in the middle; squared below, it makes the noise swell and fade
        // without a click at either end.
        double shape = std::sin(kPi * x);
        out[first + i] += float(level * shape * shape * low * 3);
    }
}

struct Effect {
    const char* name;
    std::function<void(Samples&)> make;
};

// Built once, on the first call. Each name becomes part of a file name, so changing one changes
// the file that is written.
const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"note",
         [](Samples& s) {
             tone(s, 0, 0.35, 880, 880, 0.35, 0.12);
             // Starts at 0.09 while the first tone still sounds until 0.35, so the two mix, and
             // the buffer ends at 0.54 seconds.
             tone(s, 0.09, 0.45, 1318.5, 1318.5, 0.3, 0.16);
         }},
        {"sent", [](Samples& s) { tone(s, 0, 0.22, 660, 1320, 0.35, 0.1); }},
        {"ring",
         [](Samples& s) {
             // Four pairs, 0.16 seconds apart, with the second tone 0.08 after the first. Each
             // tone lasts 0.15 and runs into the next; the last starts at 0.56 and ends at 0.71.
             for (int k = 0; k < 4; ++k) {
                 tone(s, k * 0.16, 0.15, 1046.5, 1046.5, 0.3, 0.08);
                 tone(s, k * 0.16 + 0.08, 0.15, 1318.5, 1318.5, 0.25, 0.08);
             }
         }},
        {"connected",
         [](Samples& s) {
             tone(s, 0, 0.2, 659.3, 659.3, 0.35, 0.1);
             tone(s, 0.12, 0.35, 987.8, 987.8, 0.35, 0.14);
         }},
        {"ended",
         [](Samples& s) {
             tone(s, 0, 0.2, 987.8, 987.8, 0.35, 0.1);
             tone(s, 0.12, 0.4, 587.3, 587.3, 0.35, 0.15);
         }},
        {"file_sent",
         [](Samples& s) {
             whoosh(s, 0, 0.45, true, 0.6);
             tone(s, 0.3, 0.25, 1174.7, 1174.7, 0.2, 0.1);
         }},
        {"file_received",
         [](Samples& s) {
             whoosh(s, 0, 0.45, false, 0.6);
             tone(s, 0.3, 0.3, 784, 784, 0.25, 0.12);
         }},
        {"paired",
         [](Samples& s) {
             tone(s, 0, 0.3, 523.3, 523.3, 0.3, 0.12);
             tone(s, 0.1, 0.3, 659.3, 659.3, 0.3, 0.12);
             tone(s, 0.2, 0.6, 784, 784, 0.3, 0.22);
         }},
        {"ping", [](Samples& s) { tone(s, 0, 0.6, 1760, 1760, 0.3, 0.2, 0.002); }},
        {"open", [](Samples& s) { tone(s, 0, 0.14, 520, 780, 0.3, 0.06); }},
        {"close", [](Samples& s) { tone(s, 0, 0.14, 780, 520, 0.3, 0.06); }},
        {"tap", [](Samples& s) { tone(s, 0, 0.05, 1500, 1200, 0.3, 0.012, 0.001); }},
        {"drop", [](Samples& s) { tone(s, 0, 0.25, 180, 90, 0.6, 0.07, 0.002); }},
        {"error",
         [](Samples& s) {
             tone(s, 0, 0.16, 220, 220, 0.35, 0.08);
             // The first tone ends at 0.16, which leaves 0.03 seconds of silence between the two.
             tone(s, 0.19, 0.2, 196, 196, 0.35, 0.1);
         }},
    };
    return list;
}

bool write(const std::string& path, const Samples& samples) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_CAF | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    bool ok = sf_writef_float(file, samples.data(), sf_count_t(samples.size())) == sf_count_t(samples.size());
    // The close stands first so that it also runs after a short write. A failure on closing counts
    // as a failed file too.
    return sf_close(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    for (const Effect& effect : effects()) {
        Samples samples;
        effect.make(samples);
        // Overlapping sounds add up and could pass full scale, so the sum is limited before it is
        // stored as 16-bit samples.
        for (float& v : samples) v = std::clamp(v, -1.0f, 1.0f);
        std::string path = std::string(argv[1]) + "/pn-" + effect.name + ".caf";
        if (!write(path, samples)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
            // Files written before the failure stay in the folder. This exit code differs from the
            // 2 for wrong arguments.
            return 1;
        }
    }
    return 0;
}
