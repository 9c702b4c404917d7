// Scenario scripts: every input is parsed; one that parses is run headless for a few frames on an
// empty content tree (the report is made and dumped as a real run would).
#include "apps/dirtbike/Runner.h"
#include "apps/dirtbike/Script.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string text(fuzz::Text(data, size));
    dirtbike::Script script = dirtbike::ParseScript(text, "fuzz.scenario");
    if (!script.errors.empty()) return 0;
    static const bool content =
        (fuzz::WriteScratch("content/build.json", R"({"scenes": []})"), true);
    (void)content;
    dirtbike::RunOptions o;
    o.scenario = "fuzz.scenario";
    o.scenarioText = text;
    o.contentDir = fuzz::Scratch() / "content";
    o.frames = 120;  // short runs: a long wait ends at the frame limit
    dirtbike::RunResult r = dirtbike::RunHeadless(o);
    (void)r;
    return 0;
}
