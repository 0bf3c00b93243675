// The project outline, project.psf, read from any bytes.
#include <cstdint>

#include "engine/project.h"
#include "engine/handle_table.h"
#include "fuzz_folder.h"
#include "project/load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sorivane;
    const fuzz::FuzzFolder& folder = fuzz::Folder();
    folder.Write("chapter/project.psf", fuzz::Text(data, size));
    // New tables and a new project for each input keep one input's entries out of the next. They
    // are declared before the load, which is given their addresses, and so outlive it.
    engine::HandleTable img, cg, bg, bgm, se;
    engine::Project project;
    project::Load load(&img, &cg, &bg, &bgm, &se, &project);
    load.ReadProject();
    return 0;
}
