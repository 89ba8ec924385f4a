// The component constants file reader on arbitrary bytes, then the look-up by alias that every
// peak makes: whatever it finds must index the per-component arrays.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/componenttable.h"
#include "fuzz_input_file.h"
#include "platform/registry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The per-user names come from a registry file that never exists, never the user's own.
    const std::string none = FuzzInputPath() + ".no-such-folder/registry.reg";
    platform::SetRegistryFiles(none, none);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!WriteFuzzInput(data, size)) {
        return 0;
    }
    CComponentTable table;
    if (!table.LoadCsv(FuzzInputPath().c_str())) {
        return 0;
    }
    for (const ComponentRecord& record : table.components) {
        for (const std::string& name : {record.alias, record.standardName, record.formula}) {
            const int index = table.FindByAlias(name);
            if (index < -1 || index >= kComponentCount) {
                std::abort();
            }
            table.GetStandardName(index);
        }
    }
    return 0;
}
