// The profile store on a damaged file: the input is the file's bytes. Opening must either use it,
// move it aside and start fresh, or leave it and report why; whatever opens must read and write.
#include <filesystem>

#include "engine/store/Store.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::filesystem::path dir = fuzz::Scratch() / "profile";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    fuzz::WriteScratch("profile/profile.db", fuzz::Text(data, size));
    engine::Store::OpenResult r = engine::Store::Open(dir / "profile.db");
    if (r.store) {
        for (const engine::PrefEntry& e : r.store->AllKeys()) r.store->Get(e.key);
        for (const std::string& name : r.store->EntryNames()) r.store->LoadEntry(name);
        r.store->SetInt("fuzz", 1);
        r.store->Flush();
    }
    return 0;
}
