/*
 * Shows web pages by driving an engine module loaded from a shared library and turning its
 * pictures into a GL texture. A load passes the address check, creates the engine page if there is
 * none yet and hands the address over. From then on a tick reposts itself on the main run loop: it
 * dispatches the engine, which calls back into the static event functions, then confirms frames
 * and sends queued keys. Pictures are copied into m_pixels as they arrive and uploaded only when
 * texture() is asked for.
 */
#include "Commom_ios/platform/linux/GXWebPage.h"

#include "Commom_ios/platform/linux/GXWebEngineModule.h"
#include "extensions/network/GXTransportPolicy.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXBundle.h"
#include "gx/platform/linux/GXDynamicModule.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/textures/GXTexture2D.h"

#include <GLES2/gl2.h>
#include <unistd.h>  // Required for: geteuid(), access()

#include <algorithm>
#include <cctype>
#include <chrono>

namespace gx {

namespace {

// The largest page picture taken: a page is never larger than the screen.
constexpr int kMaxSide = 4096;
// Frames confirmed at most this often on the wall clock, so an animated
// page draws at the display's pace even when game frames run faster.
constexpr auto kFrameInterval = std::chrono::milliseconds(15);

// Raw pointers that own nothing: the constructor adds a page and the destructor takes it out, so a
// tick meets only pages that still exist.
std::vector<GXWebPage*>& livePages()
{
    static std::vector<GXWebPage*> pages;
    return pages;
}

bool s_tickScheduled = false;

std::string lowerScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// The engine's own process sandbox cannot start inside a container; said once.
void noteSandbox()
{
    static bool noted = false;
    if (noted)
        return;
    noted = true;
    const bool container = access("/.dockerenv", F_OK) == 0 || access("/run/.containerenv", F_OK) == 0;
    if (container && geteuid() == 0)
        GXLog("web pages: running as root in a container, the web engine's process sandbox is off");
}

}  // namespace

// Each side is held between 1 and 4096: a width of 5000 becomes 4096, and 0 becomes 1.
GXWebPage::GXWebPage(int width, int height)
    : m_width(std::max(1, std::min(width, kMaxSide))), m_height(std::max(1, std::min(height, kMaxSide)))
{
    livePages().push_back(this);
}

GXWebPage::~GXWebPage()
{
    std::vector<GXWebPage*>& pages = livePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
    // An engine page exists only if the module was loaded, so the table needs no null test here.
    if (m_page)
        module()->destroy(m_page);
    if (m_texture)
        m_texture->release();
}

const GXWebEngineModule* GXWebPage::module()
{
    // Resolved once for the run, and a failure is remembered as null. A table of another version
    // counts as no module, since its layout may differ from the struct used here.
    static const GXWebEngineModule* loaded = [] {
        const std::string path = GXBundle::executableFolder() + GX_WEB_ENGINE_MODULE_FILE;
        auto entry = reinterpret_cast<GXWebEngineModuleEntryFunction>(
            GXDynamicModule::symbol(path, GX_WEB_ENGINE_MODULE_ENTRY));
        const GXWebEngineModule* table = entry ? entry() : nullptr;
        if (table && table->version != GX_WEB_ENGINE_MODULE_VERSION) {
            GXLog("the web engine module %s is of another version (%d)", path.c_str(), table->version);
            table = nullptr;
        }
        return table;
    }();
    return loaded;
}

bool GXWebPage::mayShow(const std::string& url)
{
    // Serves both load() and the engine's navigation question, so links and redirects meet the
    // same rules as the first address. The scheme and host are tested before the transport policy
    // has the last word.
    const std::string scheme = lowerScheme(url);
    if (scheme != "http" && scheme != "https") {
        GXLog("web pages: \"%s\" addresses are not shown", scheme.c_str());
        return false;
    }
    if (extension::GXTransportPolicy::hostOf(url).empty()) {
        GXLog("web pages: an address without a host is not shown");
        return false;
    }
    return extension::GXTransportPolicy::mayCarrySecrets(url, "the web page");
}

bool GXWebPage::isAnyLoading()
{
    for (GXWebPage* page : livePages()) {
        if (page->isLoading())
            return true;
    }
    return false;
}

bool GXWebPage::ensurePage(std::string* error)
{
    if (m_page)
        return true;
    // After one failure this page does not try the engine again; later loads fail at once with
    // this text.
    if (m_pageFailed) {
        *error = "the web engine is not available";
        return false;
    }
    const GXWebEngineModule* engine = module();
    if (!engine) {
        m_pageFailed = true;
        *error = "the web engine is not available";
        return false;
    }
    noteSandbox();
    // Filled by position, so the order must match the fields of GXWebEnginePageEvents. The context
    // is this page, which each callback that needs it casts back.
    GXWebEnginePageEvents events = {this, loadStarted, loadFinished, loadFailed, mayNavigate, frame};
    char text[256] = {};
    const int plainHttpAnywhere = extension::GXTransportPolicy::plainHttpAllowed() ? 1 : 0;
    m_page = engine->create(m_width, m_height, plainHttpAnywhere, &events, text, sizeof text);
    if (!m_page) {
        m_pageFailed = true;
        *error = text;
        GXLog("web pages: %s", text);
        return false;
    }
    // The first engine page sets the ticking going; without it no event, picture or key would
    // move.
    scheduleTick();
    return true;
}

void GXWebPage::load(const std::string& url)
{
    std::string error;
    if (!mayShow(url)) {
        if (onLoadFailed)
            onLoadFailed("the address is not allowed");
        return;
    }
    if (!ensurePage(&error)) {
        if (onLoadFailed)
            onLoadFailed(error);
        return;
    }
    // Marks a load that is asked for but not begun; loadStarted clears it.
    m_requested = true;
    module()->load(m_page, url.c_str());
}

void GXWebPage::scheduleTick()
{
    // One tick serves all pages, so at most one is waiting in the loop however many pages ask.
    if (s_tickScheduled)
        return;
    s_tickScheduled = true;
    GXRunLoop::mainRunLoop()->post(tick);
}

void GXWebPage::tick()
{
    // Cleared first, so that this turn can queue the next one.
    s_tickScheduled = false;
    const GXWebEngineModule* engine = module();
    if (!engine)
        return;
    // Page events and new pictures arrive from inside this call.
    engine->dispatch();
    static std::chrono::steady_clock::time_point lastConfirm;
    const auto now = std::chrono::steady_clock::now();
    // When no live page has an engine page the tick is not posted again; ensurePage starts it
    // anew.
    bool anyPage = false;
    // With a confirmation at 0 ms, a tick at 10 ms only dispatches and one at 20 ms confirms
    // again.
    const bool confirm = now - lastConfirm >= kFrameInterval;
    for (GXWebPage* page : std::vector<GXWebPage*>(livePages())) {
        if (!page->m_page)
            continue;
        anyPage = true;
        if (confirm)
            engine->frameShown(page->m_page);
        // Keys as far apart as frames: the engine drops keys that come together.
        if (confirm && !page->m_keys.empty()) {
            // One key event per page and confirmation: five queued events need at least 60 ms from
            // first to last. The time sent is that of delivery, not of the key() call.
            const Key next = page->m_keys.front();
            page->m_keys.erase(page->m_keys.begin());
            engine->key(page->m_page, next.keysym, next.pressed ? 1 : 0, 0, nowMs());
        }
    }
    if (confirm)
        lastConfirm = now;
    // The engine keeps running (closing processes) while pages live.
    if (anyPage)
        scheduleTick();
}

void GXWebPage::loadStarted(void* context)
{
    GXWebPage* page = static_cast<GXWebPage*>(context);
    page->m_requested = false;
    // Counts loads under way; a finish or a failure each takes one off.
    ++page->m_open;
    if (page->onLoadStarted)
        page->onLoadStarted();
}

void GXWebPage::loadFinished(void* context)
{
    GXWebPage* page = static_cast<GXWebPage*>(context);
    // Held at zero, so an end that comes without a counted start cannot make the count negative.
    page->m_open = std::max(0, page->m_open - 1);
    if (page->onLoadFinished)
        page->onLoadFinished();
}

void GXWebPage::loadFailed(void* context, const char* error)
{
    GXWebPage* page = static_cast<GXWebPage*>(context);
    // A newer load asked for may be what replaced this one: it is still to start.
    page->m_open = std::max(0, page->m_open - 1);
    if (page->onLoadFailed)
        page->onLoadFailed(error ? error : "");
}

int GXWebPage::mayNavigate(void*, const char* url)
{
    return url && mayShow(url) ? 1 : 0;
}

void GXWebPage::frame(void* context, const unsigned char* pixels, int width, int height, int stride)
{
    GXWebPage* page = static_cast<GXWebPage*>(context);
    // Only a picture of the page's own size, as the engine was asked for.
    if (!pixels || width != page->m_width || height != page->m_height || stride < width * 4)
        return;
    // The copy is packed without padding: at width 100 a row takes 400 bytes, and with a stride of
    // 416 the last 16 bytes of each source row are skipped.
    const size_t row = static_cast<size_t>(width) * 4;
    page->m_pixels.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = pixels + static_cast<size_t>(stride) * static_cast<size_t>(y);
        unsigned char* to = &page->m_pixels[row * static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x, from += 4, to += 4) {
            // The engine gives B, G, R, A and the texture wants R, G, B, A, so the first and third
            // bytes change places. Alpha stays premultiplied.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
    // Several pictures arriving before the next texture() call cost a single upload, of the
    // newest.
    page->m_pixelsChanged = true;
}

GXTexture2D* GXWebPage::texture()
{
    // Nothing new to upload: the texture made earlier, or null before the first picture.
    if (!m_pixelsChanged)
        return m_texture;
    m_pixelsChanged = false;
    if (!m_texture) {
        GXTexture2D* made = new GXTexture2D();
        if (!made->initWithData(m_pixels.data(), kGXTexture2DPixelFormat_RGBA8888, static_cast<unsigned int>(m_width),
                                static_cast<unsigned int>(m_height), GXSize(float(m_width), float(m_height)))) {
            // The changed flag is already cleared, so another attempt waits for the next picture.
            made->release();
            return nullptr;
        }
        m_texture = made;
        return m_texture;
    }
    // Later pictures overwrite the same texture in place, which works because frame() accepts only
    // the page's fixed size. Needs the GL context to be current.
    glBindTexture(GL_TEXTURE_2D, m_texture->getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    return m_texture;
}

uint32_t GXWebPage::nowMs()
{
    using namespace std::chrono;
    // Cut to 32 bits, so the value wraps round after about 49.7 days of the clock.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void GXWebPage::pointerMoved(int x, int y)
{
    if (m_page)
        module()->pointer(m_page, GXWebEnginePointerMotion, x, y, nowMs());
}

void GXWebPage::pointerPressed(int x, int y)
{
    if (!m_page)
        return;
    // The page sees the pointer arrive before the press, as a mouse would.
    module()->pointer(m_page, GXWebEnginePointerMotion, x, y, nowMs());
    module()->pointer(m_page, GXWebEnginePointerPress, x, y, nowMs());
}

void GXWebPage::pointerReleased(int x, int y)
{
    if (m_page)
        module()->pointer(m_page, GXWebEnginePointerRelease, x, y, nowMs());
}

void GXWebPage::scrolled(int x, int y, int stepsRight, int stepsDown)
{
    if (m_page)
        module()->scroll(m_page, x, y, stepsRight, stepsDown, nowMs());
}

void GXWebPage::finger(Finger kind, long id, int x, int y)
{
    if (!m_page)
        return;
    // Any kind other than Down or Moved is sent as the finger going up.
    const int engineKind = kind == Finger::Down    ? GXWebEngineTouchDown
                           : kind == Finger::Moved ? GXWebEngineTouchMotion
                                                   : GXWebEngineTouchUp;
    module()->touch(m_page, engineKind, static_cast<int>(id), x, y, nowMs());
}

void GXWebPage::key(uint32_t keysym, bool pressed)
{
    // Only queued here; tick() sends keys in order, spaced out. Keys that come before the engine
    // page exists are dropped.
    if (m_page)
        m_keys.push_back({keysym, pressed});
}

}  // namespace gx
