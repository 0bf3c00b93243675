// One event record from any bytes: the factory's tag, the parameters parsed
// from its text, and every way an event reads them.
#include <cstdint>
#include <string>

#include "engine/event.h"
#include "fuzz_folder.h"
#include "project/event_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sorivane;
    std::unique_ptr<engine::IEvent> event = project::MakeEvent(fuzz::Text(data, size));
    if (!event) return 0;
    auto* parsed = dynamic_cast<engine::Event*>(event.get());
    if (!parsed) return 0;
    for (const engine::EventParam& param : parsed->Params()) {
        parsed->HasParam(param.name);
        parsed->GetParam(param.name);
        parsed->GetNumber(param.name);
        parsed->ParamIs(param.name, param.value);
        parsed->StackParam(param.name);
    }
    return 0;
}
