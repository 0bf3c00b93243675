// A chapter's sequence file read from any bytes: its header, the sequences
// it names and its event records, each made into an event.
#include <cstdint>

#include "engine/handle_table.h"
#include "engine/project.h"
#include "fuzz_folder.h"
#include "project/load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sorivane;
    const fuzz::FuzzFolder& folder = fuzz::Folder();
    folder.Write("chapter/project.psf", "ProjectName:Fuzz\r\n\r\nA\r\n");
    folder.Write("chapter/A.seq", fuzz::Text(data, size));
    engine::HandleTable img, cg, bg, bgm, se;
    engine::Project project;
    project::Load load(&img, &cg, &bg, &bgm, &se, &project);
    load.ReadProject();
    return 0;
}
