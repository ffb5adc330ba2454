// The web engine module: WPE WebKit with its fdo back end, pages drawn into
// shared memory and handed to the game as pictures. Built as a shared
// module the game loads on first use, so the engine costs nothing at start.
#include "Commom_ios/platform/linux/GXWebEngineModule.h"

#include <wayland-server.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

#include <glib/gstdio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct GXWebEnginePage {
    GXWebEnginePageEvents events;
    wpe_view_backend_exportable_fdo* exportable = nullptr;
    WebKitWebView* view = nullptr;
    // A frame was handed over and waits for its confirmation.
    bool frameOwed = false;
    // A load has started and not ended; it has failed (its finish is no
    // second ending).
    bool open = false;
    bool failed = false;
    // The fingers down, as the engine was last told of them.
    std::vector<wpe_input_touch_event_raw> fingers;
};

namespace {

WebKitWebContext* s_context = nullptr;

bool startEngine(char* error, int errorSize)
{
    static bool started = false;
    static bool usable = false;
    if (started) {
        if (!usable)
            std::snprintf(error, static_cast<size_t>(errorSize), "the web engine could not start");
        return usable;
    }
    started = true;
    if (!wpe_loader_init("libWPEBackend-fdo-1.0.so.1") || !wpe_fdo_initialize_shm()) {
        std::snprintf(error, static_cast<size_t>(errorSize), "the web engine's fdo back end could not start");
        return false;
    }
    // Nothing a page stores (cookies, caches) outlives the run.
    s_context = webkit_web_context_new_ephemeral();
    webkit_web_context_set_sandbox_enabled(s_context, TRUE);
    usable = true;
    return true;
}

// What every subresource of a page (pictures, scripts, frames, fetches,
// sockets) is held to, as its navigations are: everything blocked, then
// https let through, then plain http to this machine, or anywhere while the
// development switch is on.
std::string transportRules(bool plainHttpAnywhere)
{
    std::string rules = R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}})";
    auto allow = [&rules](const char* filter) {
        rules += R"(,{"trigger":{"url-filter":")";
        rules += filter;
        rules += R"("},"action":{"type":"ignore-previous-rules"}})";
    };
    allow("^https://");
    if (plainHttpAnywhere) {
        allow("^http://");
    } else {
        // The host ends where the port or the path starts: "127.0.0.1@elsewhere" is no loopback.
        allow(R"(^http://127\\.[0-9]+\\.[0-9]+\\.[0-9]+(:[0-9]+)?/)");
        allow(R"(^http://localhost(:[0-9]+)?/)");
        allow(R"(^http://\\[::1\\](:[0-9]+)?/)");
    }
    return rules + "]";
}

struct Compiling {
    WebKitUserContentFilter* filter = nullptr;
    GError* error = nullptr;
    bool done = false;
};

void filterCompiled(GObject* store, GAsyncResult* result, gpointer data)
{
    Compiling* compiling = static_cast<Compiling*>(data);
    compiling->filter =
        webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &compiling->error);
    compiling->done = true;
}

void removeFolder(const gchar* folder)
{
    if (GDir* dir = g_dir_open(folder, 0, nullptr)) {
        while (const gchar* name = g_dir_read_name(dir)) {
            gchar* path = g_build_filename(folder, name, nullptr);
            g_remove(path);
            g_free(path);
        }
        g_dir_close(dir);
    }
    g_rmdir(folder);
}

// The rule compiled once a run for each setting of the switch; null, with
// the reason in `error`, when the engine refuses it (then no page is made).
WebKitUserContentFilter* transportFilter(bool plainHttpAnywhere, char* error, int errorSize)
{
    static WebKitUserContentFilter* filters[2] = {};
    WebKitUserContentFilter*& filter = filters[plainHttpAnywhere ? 1 : 0];
    if (filter)
        return filter;
    // Compiled into a folder of the run's own, removed once read: the engine
    // keeps the compiled rule open, and nothing of it outlives the run.
    gchar* folder = g_dir_make_tmp("velmora-web-XXXXXX", nullptr);
    if (!folder) {
        std::snprintf(error, static_cast<size_t>(errorSize), "no folder for the pages' transport rule");
        return nullptr;
    }
    WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(folder);
    const std::string rules = transportRules(plainHttpAnywhere);
    GBytes* source = g_bytes_new(rules.data(), rules.size());
    Compiling compiling;
    webkit_user_content_filter_store_save(store, "transport", source, nullptr, filterCompiled, &compiling);
    while (!compiling.done)
        g_main_context_iteration(nullptr, TRUE);
    g_bytes_unref(source);
    g_object_unref(store);
    removeFolder(folder);
    g_free(folder);
    if (!compiling.filter) {
        std::snprintf(error, static_cast<size_t>(errorSize), "the pages' transport rule was refused: %s",
                      compiling.error ? compiling.error->message : "no reason given");
        if (compiling.error)
            g_error_free(compiling.error);
        return nullptr;
    }
    filter = compiling.filter;
    return filter;
}

void releaseShm(GXWebEnginePage* page, wpe_fdo_shm_exported_buffer* buffer)
{
    wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(page->exportable, buffer);
}

void exportShmBuffer(void* data, wpe_fdo_shm_exported_buffer* buffer)
{
    GXWebEnginePage* page = static_cast<GXWebEnginePage*>(data);
    wl_shm_buffer* shm = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
    if (shm) {
        const uint32_t format = wl_shm_buffer_get_format(shm);
        wl_shm_buffer_begin_access(shm);
        if (format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XRGB8888) {
            page->events.frame(page->events.context, static_cast<const unsigned char*>(wl_shm_buffer_get_data(shm)),
                               wl_shm_buffer_get_width(shm), wl_shm_buffer_get_height(shm),
                               wl_shm_buffer_get_stride(shm));
        }
        wl_shm_buffer_end_access(shm);
    }
    releaseShm(page, buffer);
    page->frameOwed = true;
}

// Buffers of other kinds carry nothing we can read here: given back at once,
// so the page never waits on them.
void exportBufferResource(void* data, wl_resource* resource)
{
    GXWebEnginePage* page = static_cast<GXWebEnginePage*>(data);
    wpe_view_backend_exportable_fdo_dispatch_release_buffer(page->exportable, resource);
    page->frameOwed = true;
}

void exportDmabufResource(void* data, wpe_view_backend_exportable_fdo_dmabuf_resource* resource)
{
    exportBufferResource(data, resource->buffer_resource);
}

const wpe_view_backend_exportable_fdo_client kClient = {
    exportBufferResource, exportDmabufResource, exportShmBuffer, nullptr, nullptr,
};

void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
{
    GXWebEnginePage* page = static_cast<GXWebEnginePage*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
        // A load replaced by a newer one has ended (cancelled) before this.
        page->open = true;
        page->failed = false;
        page->events.loadStarted(page->events.context);
    } else if (event == WEBKIT_LOAD_COMMITTED) {
        // An address the engine refuses on its own (a port it never
        // reaches) is swapped for a blank page, with no failure of its own
        // to say so; the game never loads about: pages itself.
        const char* uri = webkit_web_view_get_uri(page->view);
        if (page->open && !page->failed && uri && std::strcmp(uri, "about:blank") == 0) {
            page->failed = true;
            page->events.loadFailed(page->events.context, "the web engine refused the address and showed a blank page");
        }
    } else if (event == WEBKIT_LOAD_FINISHED) {
        if (page->open && !page->failed)
            page->events.loadFinished(page->events.context);
        page->open = false;
        page->failed = false;
    }
}

gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data)
{
    GXWebEnginePage* page = static_cast<GXWebEnginePage*>(data);
    if (page->open && !page->failed) {
        page->failed = true;
        page->events.loadFailed(page->events.context, error && error->message ? error->message : "the page failed");
    }
    // Handled: no error page of the engine's own follows.
    return TRUE;
}

gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    GXWebEnginePage* page = static_cast<GXWebEnginePage*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    if (uri && page->events.mayNavigate(page->events.context, uri))
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
    return TRUE;
}

// No page opens another window.
WebKitWebView* createWindow(WebKitWebView*, WebKitNavigationAction*, gpointer)
{
    return nullptr;
}

void processTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data)
{
    GXWebEnginePage* page = static_cast<GXWebEnginePage*>(data);
    if (page->open) {
        page->open = false;
        page->events.loadFailed(page->events.context, "the page's web process ended");
    }
}

GXWebEnginePage* create(int width, int height, int plainHttpAnywhere, const GXWebEnginePageEvents* events, char* error,
                        int errorSize)
{
    if (width <= 0 || height <= 0 || !events) {
        std::snprintf(error, static_cast<size_t>(errorSize), "a page needs a size");
        return nullptr;
    }
    if (!startEngine(error, errorSize))
        return nullptr;
    WebKitUserContentFilter* filter = transportFilter(plainHttpAnywhere != 0, error, errorSize);
    if (!filter)
        return nullptr;
    GXWebEnginePage* page = new GXWebEnginePage();
    page->events = *events;
    page->exportable =
        wpe_view_backend_exportable_fdo_create(&kClient, page, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    if (!page->exportable) {
        std::snprintf(error, static_cast<size_t>(errorSize), "the web engine made no view");
        delete page;
        return nullptr;
    }
    WebKitWebViewBackend* backend =
        webkit_web_view_backend_new(wpe_view_backend_exportable_fdo_get_view_backend(page->exportable),
                                    reinterpret_cast<GDestroyNotify>(wpe_view_backend_exportable_fdo_destroy),
                                    page->exportable);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    webkit_user_content_manager_add_filter(content, filter);
    page->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "web-context", s_context,
                                              "user-content-manager", content, nullptr));
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(page->view);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);
    g_signal_connect(page->view, "load-changed", G_CALLBACK(loadChanged), page);
    g_signal_connect(page->view, "load-failed", G_CALLBACK(loadFailed), page);
    g_signal_connect(page->view, "decide-policy", G_CALLBACK(decidePolicy), page);
    g_signal_connect(page->view, "create", G_CALLBACK(createWindow), page);
    g_signal_connect(page->view, "web-process-terminated", G_CALLBACK(processTerminated), page);
    return page;
}

void destroy(GXWebEnginePage* page)
{
    if (!page)
        return;
    g_signal_handlers_disconnect_by_data(page->view, page);
    // The view takes its back end, and with it the exportable, along.
    g_object_unref(page->view);
    delete page;
}

void load(GXWebEnginePage* page, const char* url)
{
    webkit_web_view_load_uri(page->view, url);
}

void dispatch()
{
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

void frameShown(GXWebEnginePage* page)
{
    if (!page->frameOwed)
        return;
    page->frameOwed = false;
    wpe_view_backend_exportable_fdo_dispatch_frame_complete(page->exportable);
}

wpe_view_backend* backendOf(GXWebEnginePage* page)
{
    return wpe_view_backend_exportable_fdo_get_view_backend(page->exportable);
}

void pointer(GXWebEnginePage* page, int kind, int x, int y, uint32_t timeMs)
{
    wpe_input_pointer_event event = {};
    event.time = timeMs;
    event.x = x;
    event.y = y;
    if (kind == GXWebEnginePointerMotion) {
        event.type = wpe_input_pointer_event_type_motion;
    } else {
        event.type = wpe_input_pointer_event_type_button;
        event.button = 1;
        event.state = kind == GXWebEnginePointerPress ? 1 : 0;
        event.modifiers = kind == GXWebEnginePointerPress ? wpe_input_pointer_modifier_button1 : 0;
    }
    wpe_view_backend_dispatch_pointer_event(backendOf(page), &event);
}

void touch(GXWebEnginePage* page, int kind, int finger, int x, int y, uint32_t timeMs)
{
    const wpe_input_touch_event_type type = kind == GXWebEngineTouchDown     ? wpe_input_touch_event_type_down
                                            : kind == GXWebEngineTouchMotion ? wpe_input_touch_event_type_motion
                                                                             : wpe_input_touch_event_type_up;
    std::vector<wpe_input_touch_event_raw>& fingers = page->fingers;
    auto same = [finger](const wpe_input_touch_event_raw& point) { return point.id == finger; };
    auto known = std::find_if(fingers.begin(), fingers.end(), same);
    if (known == fingers.end()) {
        // Only a finger going down is new to the page.
        if (type != wpe_input_touch_event_type_down)
            return;
        fingers.push_back({});
        known = fingers.end() - 1;
    }
    *known = {type, timeMs, finger, x, y};
    wpe_input_touch_event event = {};
    event.touchpoints = fingers.data();
    event.touchpoints_length = fingers.size();
    event.type = type;
    event.id = finger;
    event.time = timeMs;
    wpe_view_backend_dispatch_touch_event(backendOf(page), &event);
    if (type == wpe_input_touch_event_type_up)
        fingers.erase(std::find_if(fingers.begin(), fingers.end(), same));
}

void scroll(GXWebEnginePage* page, int x, int y, int stepsRight, int stepsDown, uint32_t timeMs)
{
    // One wheel step scrolls as far as the engine's own step (a value of
    // 1 per step, negative down, on the vertical axis 0).
    wpe_input_axis_event event = {};
    event.type = wpe_input_axis_event_type_motion;
    event.time = timeMs;
    event.x = x;
    event.y = y;
    if (stepsDown != 0) {
        event.axis = 0;
        event.value = -stepsDown;
        wpe_view_backend_dispatch_axis_event(backendOf(page), &event);
    }
    if (stepsRight != 0) {
        event.axis = 1;
        event.value = stepsRight;
        wpe_view_backend_dispatch_axis_event(backendOf(page), &event);
    }
}

void key(GXWebEnginePage* page, uint32_t keysym, int pressed, uint32_t modifiers, uint32_t timeMs)
{
    wpe_input_keyboard_event event = {};
    event.time = timeMs;
    event.key_code = keysym;
    event.pressed = pressed != 0;
    event.modifiers = modifiers;
    wpe_view_backend_dispatch_keyboard_event(backendOf(page), &event);
}

const GXWebEngineModule kModule = {
    GX_WEB_ENGINE_MODULE_VERSION, create, destroy, load, dispatch, frameShown, pointer, touch, scroll, key,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const GXWebEngineModule* GXWebEngineModuleEntry(void)
{
    return &kModule;
}
