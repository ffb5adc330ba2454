// Feeds arbitrary bytes to the bulletin store, CSystemADMgr: as a bulletin
// reply (ReadNoticeReply), or with FUZZ_SAVED_MARKS as the saved marks file
// "ADMsg.xml" (LoadLocalCache). An accepted reply's bulletins come out
// ordered by id; a mark added to those read is saved and reads back.
#include "Classes/notice/CSystemADMgr.h"
#include "tests/support/FuzzScratch.h"
#include "tests/support/FuzzWritableRoot.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gxfuzz::useScratchAsWritableRoot();
    CSystemADMgr bulletins;
#ifndef FUZZ_SAVED_MARKS
    if (!bulletins.ReadNoticeReply(reinterpret_cast<const char*>(data), size))
        return 0;
    ADData previous;
    for (int i = 0; i < bulletins.GetNoticeCount(); ++i) {
        ADData notice;
        bulletins.GetNotice(i, notice);
        if (i > 0 && notice.m_id < previous.m_id)
            fail("the bulletins are not ordered by id");
        previous = notice;
    }
    return 0;
#else
    if (!gxfuzz::Scratch::write(CSystemADMgr::kMarksFile, data, size))
        return 0;
    bulletins.LoadLocalCache();
    if (bulletins.HasSaved(0))
        return 0;
    // The signed-out user's marks gain one: the file written reads back with it.
    bulletins.SaveLocalNotice(0);
    CSystemADMgr again;
    again.LoadLocalCache();
    if (!again.HasSaved(0))
        fail("a saved mark does not read back");
    return 0;
#endif
}
