// Records arbitrary bytes as an automatic attack's reply, twice in a row
// with a read between, as the manager does for the war tab.
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    CCountryWarFightDataMgr war;
    war.Activate();
    war.RecordReply(body);
    war.GetReadData();
    war.RecordReply(body);
    return 0;
}
