/*
 * Renders each recipe to a 16-bit mono WAV file and writes an index of them. RenderClip lets the
 * recipe fill a track that is longer than the clip when it loops, uses the extra to close the
 * seam, sets the peak and converts the samples. GenerateClips does this for the whole recipe table
 * and writes clips.json last, from the clips it has just rendered. It stops at the first failure,
 * and files written before that stay in place.
 */
#include "apps/tools/clipgen/ClipGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "apps/tools/clipgen/Track.h"
#include "engine/scene/ContentWriter.h"

namespace clipgen {

namespace {

constexpr double kFoldTailSeconds = 3.0;  // longest ring-out a music loop may fold back
// Extra sound rendered past the loop's end and blended into it: 6615 frames at 44100 Hz.
constexpr double kCrossfadeSeconds = 0.15;
// A one-shot is cut at its length, and this short fade keeps the cut from clicking.
constexpr double kEndFadeSeconds = 0.004;

// Clamping comes before the cast, because converting a double outside the 16-bit range is
// undefined. The range is symmetric: 1.0 gives 32767 and -1.0 gives -32767.
std::int16_t ToPcm16(float x) {
    const double scaled = std::nearbyint(double(x) * 32767.0);
    return std::int16_t(std::clamp(scaled, -32767.0, 32767.0));
}

// Seconds as the index has always given them, to the microsecond.
double Microseconds(double seconds) {
    // Prints and reads back to round in decimal: 168000 frames at 22050 Hz last 7.6190476... s and
    // are stored as 7.619048.
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return std::strtod(text, nullptr);
}

}  // namespace

RenderedClip RenderClip(const ClipRecipe& r) {
    // Rounded, not truncated, so a product just under a whole number does not lose a frame. 0.07 s
    // at 44100 Hz is 3087 frames.
    const auto frames = std::size_t(std::llround(r.seconds * r.sampleRate));
    double extra = 0.0;
    if (r.seam == Seam::Fold) extra = kFoldTailSeconds;
    if (r.seam == Seam::Crossfade) extra = kCrossfadeSeconds;
    Track track(r.sampleRate, frames + std::size_t(std::llround(extra * r.sampleRate)));
    // The recipe sees the longer track, so its Seconds() includes the extra: 1.15 for a one-second
    // crossfaded loop.
    r.render(track);
    switch (r.seam) {
        case Seam::None:
            track.Data().resize(frames);
            track.FadeOut(kEndFadeSeconds);
            break;
        case Seam::Crossfade:
            // The second argument is the overlap, that is, whatever was rendered beyond the clip's
            // own frames.
            track.CrossfadeLoop(frames, track.Size() - frames);
            break;
        case Seam::Fold:
            track.FoldLoop(frames);
            break;
    }
    // Done after the seam, since folding or blending sound together changes the peak.
    track.Normalize(r.peak);

    RenderedClip clip{.name = r.name, .file = std::string(r.name) + ".wav", .loop = r.Loops()};
    clip.wav.sampleRate = r.sampleRate;
    clip.wav.channels = 1;
    clip.wav.samples.reserve(frames);
    for (float s : track.Data()) clip.wav.samples.push_back(ToPcm16(s));
    return clip;
}

std::string ClipIndexJson(const std::vector<RenderedClip>& clips) {
    engine::Json list = engine::Json::array();
    for (const RenderedClip& c : clips)
        list.push_back({{"name", c.name},
                        {"file", c.file},
                        {"length", Microseconds(c.wav.Seconds())},
                        {"samples", c.wav.Frames()},
                        {"sampleRate", c.wav.sampleRate},
                        {"loop", c.loop}});
    return engine::WriteContentText({{"clips", std::move(list)}});
}

bool GenerateClips(const std::filesystem::path& outDir, std::string* error, std::ostream* log) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        if (error) *error = "cannot create " + outDir.string() + ": " + ec.message();
        return false;
    }
    std::vector<RenderedClip> clips;
    std::set<std::string> names;
    for (const ClipRecipe& r : Recipes()) {
        // Names become file names, so a duplicate would overwrite an earlier clip. It is refused
        // before it is rendered.
        if (!names.insert(r.name).second) {
            if (error) *error = std::string("two recipes are named ") + r.name;
            return false;
        }
        clips.push_back(RenderClip(r));
        const RenderedClip& c = clips.back();
        if (!WriteWavFile((outDir / c.file).string(), c.wav, error)) return false;
        if (log)
            *log << c.file << "  " << c.wav.Seconds() << " s  " << c.wav.sampleRate << " Hz"
                 << (c.loop ? "  loop" : "") << "\n";
    }
    const auto indexPath = outDir / "clips.json";
    std::ofstream index(indexPath, std::ios::binary | std::ios::trunc);
    index << ClipIndexJson(clips);
    // Closing flushes the buffered text, so a write that fails at the last moment is seen by the
    // test below.
    index.close();
    if (!index) {
        if (error) *error = "cannot write " + indexPath.string();
        return false;
    }
    // A renamed recipe leaves its old file behind; say so rather than delete files we did not
    // just write.
    if (log) {
        // The error_code keeps a folder that cannot be opened from throwing here; the warnings are
        // then just left out.
        for (const auto& entry : std::filesystem::directory_iterator(outDir, ec)) {
            const auto file = entry.path().filename().string();
            if (entry.path().extension() == ".wav" && !names.contains(entry.path().stem().string()))
                *log << "warning: " << file << " is not produced by any recipe\n";
        }
    }
    return true;
}

}  // namespace clipgen
