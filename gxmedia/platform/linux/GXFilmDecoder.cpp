// The film module: decodes a film file through GStreamer (the demuxer and
// decoders are whatever plugins the machine has) into RGBA pictures and
// 16-bit sound, handed out through the plain calls of GXFilmModule.h.
#include "Commom_ios/platform/linux/GXFilmModule.h"

#include <gst/app/gstappsink.h>
#include <gst/audio/audio.h>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// A sane file prerolls in milliseconds; one that has not after this long is
// refused.
constexpr GstClockTime kPrerollTimeout = 3 * GST_SECOND;
// The decoder bin drops the error of a demuxer it is still setting up, so a
// damaged header can leave it waiting with no error: a streaming task that
// has stopped this long before the first picture means the file is refused.
constexpr GstClockTime kStoppedTimeout = 200 * GST_MSECOND;
// The length of one waiting turn in preroll(): 3 s allows 150 turns, and 200 ms of a stopped task
// is 10 turns in a row.
constexpr GstClockTime kPrerollSlice = 20 * GST_MSECOND;
// Sound buffered ahead of its time: enough for any interleaving of the file.
constexpr unsigned int kSoundBuffers = 400;
// The ceiling however small the pictures are; large ones are held to fewer by their size in bytes.
constexpr unsigned int kMaxPicturesAhead = 60;

// Starts GStreamer once per process and gives later callers the same answer, even after a failure.
// gst_init_check() is used because gst_init() would end the process when it fails.
bool initialise()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        GError* error = nullptr;
        ready = gst_init_check(nullptr, nullptr, &error);
        if (error)
            g_error_free(error);
        // Decoders found at run time are found again next time from the cache.
        gst_pb_utils_init();
    });
    return ready;
}

// What a film handle points to: the pipeline, its two sinks, and at most one picture and one sound
// lent to the caller. Streaming threads reach it through the signal handlers, so it must outlive
// the running pipeline.
struct Film {
    GstElement* pipeline = nullptr;
    GstElement* pictures = nullptr;  // appsinks, owned by the pipeline
    GstElement* sound = nullptr;
    // Non-null exactly while pictureMap is mapped; the sound pair below follows the same rule. The
    // caller reads the mapped memory directly, so the sample is kept until the next call for its
    // kind or the close.
    GstSample* heldPicture = nullptr;
    GstMapInfo pictureMap{};
    GstSample* heldSound = nullptr;
    GstMapInfo soundMap{};
    GXFilmInfo info{};
    std::mutex mutex;          // the fields below, set from streaming threads
    std::string refusal;       // why the film is refused, found while it prerolled
    std::string missing;       // a decoder the machine lacks
    std::string error;         // why decoding stopped
    bool picturesEnded = false;
    bool soundEnded = false;
    // Given again for a picture that carries no timestamp, so time does not jump back to 0.
    double lastPictureTime = 0;
    double lastSoundTime = 0;

    void releaseHeld()
    {
        // Unmapping comes before the unref, since the sample may hold the last reference to its
        // buffer.
        if (heldPicture) {
            gst_buffer_unmap(gst_sample_get_buffer(heldPicture), &pictureMap);
            gst_sample_unref(heldPicture);
            heldPicture = nullptr;
        }
        if (heldSound) {
            gst_buffer_unmap(gst_sample_get_buffer(heldSound), &soundMap);
            gst_sample_unref(heldSound);
            heldSound = nullptr;
        }
    }

    ~Film()
    {
        // Lent buffers go back before the elements that made them shut down.
        releaseHeld();
        if (pipeline) {
            // Going to NULL stops the streaming threads. It happens in the destructor's body,
            // while the mutex and strings those threads use still exist; an element must also be
            // in NULL before its last reference goes.
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
        }
    }
};

// Keeps the first reason only. It is called from a streaming thread, and check() or
// velmora_film_open() reads the reason later.
void refuse(Film* film, const std::string& why)
{
    std::lock_guard<std::mutex> lock(film->mutex);
    if (film->refusal.empty())
        film->refusal = why;
}

// Streams whose pictures are too large are not decoded at all.
gboolean keepPlugging(GstElement*, GstPad*, GstCaps* caps, gpointer data)
{
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* s = gst_caps_get_structure(caps, i);
        int width = 0, height = 0;
        // One side over the limit is enough. Caps that do not give both sides as plain integers
        // pass here; check() measures the final picture size again.
        if (gst_structure_get_int(s, "width", &width) && gst_structure_get_int(s, "height", &height) &&
            (width > kGXFilmMaxSide || height > kGXFilmMaxSide)) {
            refuse(static_cast<Film*>(data), "its pictures are " + std::to_string(width) + " x " +
                                                 std::to_string(height) + " pixels, more than " +
                                                 std::to_string(kGXFilmMaxSide) + " x " +
                                                 std::to_string(kGXFilmMaxSide));
            // FALSE makes the decoder bin expose the stream still encoded. padAdded() then sees no
            // raw video and builds no branch for it, while the noted refusal ends the opening.
            return FALSE;
        }
    }
    return TRUE;
}

GstElement* make(const char* factory)
{
    return gst_element_factory_make(factory, nullptr);
}

// converter ! capsfilter ! appsink, added to the pipeline and linked to `pad`.
GstElement* branch(Film* film, GstPad* pad, const char* const* converters, GstCaps* caps, unsigned int maxBuffers)
{
    // Takes over the caller's reference to caps on every path. The sink it returns is borrowed
    // from the pipeline, and null means the branch could not be made or linked.
    GstElement* sink = make("appsink");
    GstElement* filter = make("capsfilter");
    if (!sink || !filter) {
        if (sink)
            gst_object_unref(sink);
        if (filter)
            gst_object_unref(filter);
        gst_caps_unref(caps);
        return nullptr;
    }
    g_object_set(filter, "caps", caps, nullptr);
    // With sync off, samples are handed out as soon as they are decoded and the caller keeps time.
    // With drop off, a full queue blocks the decoder instead of losing samples, so a slow reader
    // holds decoding back.
    g_object_set(sink, "sync", FALSE, "max-buffers", maxBuffers, "drop", FALSE, "emit-signals", FALSE, nullptr);
    gst_app_sink_set_caps(GST_APP_SINK(sink), caps);
    gst_caps_unref(caps);
    // Room for the longest case, the sound branch: audioconvert, audioresample, the filter and the
    // sink.
    GstElement* chain[4] = {};
    int count = 0;
    for (const char* const* name = converters; *name; ++name) {
        GstElement* element = make(*name);
        if (!element)
            break;
        chain[count++] = element;
    }
    chain[count++] = filter;
    chain[count++] = sink;
    // The elements must be in the same bin before they can be linked. Adding them also gives the
    // pipeline their ownership.
    for (int i = 0; i < count; ++i)
        gst_bin_add(GST_BIN(film->pipeline), chain[i]);
    bool linked = true;
    for (int i = 0; i + 1 < count; ++i)
        linked = linked && gst_element_link(chain[i], chain[i + 1]);
    GstPad* input = gst_element_get_static_pad(chain[0], "sink");
    linked = linked && gst_pad_link(pad, input) == GST_PAD_LINK_OK;
    gst_object_unref(input);
    // New elements start in the NULL state while the pipeline is already on its way to PAUSED.
    // Going from the sink back to the converter makes each element ready before the one that feeds
    // it.
    for (int i = count - 1; i >= 0; --i)
        gst_element_sync_state_with_parent(chain[i]);
    return linked ? sink : nullptr;
}

// Called from a streaming thread for each stream the decoder bin exposes. The first raw picture
// stream and the first raw sound stream get a branch; later ones stay unlinked.
void padAdded(GstElement*, GstPad* pad, gpointer data)
{
    Film* film = static_cast<Film*>(data);
    // A pad may not have settled its caps yet; then the ones it could offer are asked for, and the
    // size may stay 0 x 0.
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const char* kind = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    const bool picture = g_str_has_prefix(kind, "video/x-raw");
    const bool sound = g_str_has_prefix(kind, "audio/x-raw");
    int width = 0, height = 0;
    gst_structure_get_int(gst_caps_get_structure(caps, 0), "width", &width);
    gst_structure_get_int(gst_caps_get_structure(caps, 0), "height", &height);
    gst_caps_unref(caps);
    // Covers the sink pointers, which check() reads from the opening thread.
    std::lock_guard<std::mutex> lock(film->mutex);
    if (picture && !film->pictures) {
        // Decoded pictures in flight stay under the limit.
        const long bytes = std::max(1L, static_cast<long>(width) * height * 4);
        // A queue gets half of the byte limit, with at least 1 picture and at most 60. If the
        // limit held 12 pictures of this size, 6 would be queued. An unknown size counts as one
        // byte, which keeps the division defined.
        const unsigned int ahead =
            static_cast<unsigned int>(std::clamp(kGXFilmMaxBytesInFlight / bytes / 2, 1L, long{kMaxPicturesAhead}));
        static const char* const converters[] = {"videoconvert", nullptr};
        film->pictures = branch(film, pad, converters,
                                gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGBA", nullptr), ahead);
    } else if (sound && !film->sound) {
        static const char* const converters[] = {"audioconvert", "audioresample", nullptr};
        film->sound = branch(film, pad, converters,
                             gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout",
                                                 G_TYPE_STRING, "interleaved", "channels", GST_TYPE_INT_RANGE, 1, 2,
                                                 nullptr),
                             kSoundBuffers);
    }
}

// Reads the bus: errors and missing decoders. Answers whether an error came.
bool readBus(Film* film, GstClockTime wait, GstMessageType until)
{
    GstBus* bus = gst_element_get_bus(film->pipeline);
    bool failed = false;
    // GstClockTime counts nanoseconds and the monotonic clock microseconds: a 20 ms wait is
    // 20,000,000 and becomes 20,000. A fixed deadline keeps a run of unrelated messages from
    // stretching the wait.
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(wait / 1000);
    for (;;) {
        const gint64 left = std::max<gint64>(0, deadline - g_get_monotonic_time());
        // With a wait of 0 this never blocks, and the loop empties the bus. Messages of other
        // types are discarded by the pop.
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, static_cast<GstClockTime>(left) * 1000,
            static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_ELEMENT | until));
        if (!message)
            break;
        const GstMessageType type = GST_MESSAGE_TYPE(message);
        if (type == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            std::lock_guard<std::mutex> lock(film->mutex);
            // The first error is kept, as later ones are often its consequences.
            if (film->error.empty())
                film->error = error && error->message ? error->message : "decoding failed";
            if (error)
                g_error_free(error);
            failed = true;
        } else if (type == GST_MESSAGE_ELEMENT && gst_is_missing_plugin_message(message)) {
            gchar* what = gst_missing_plugin_message_get_description(message);
            std::lock_guard<std::mutex> lock(film->mutex);
            // A missing decoder does not end the wait: the other streams may still play, and
            // check() decides whether it matters.
            if (film->missing.empty() && what)
                film->missing = std::string("no ") + what + " is installed";
            g_free(what);
        }
        // GST_MESSAGE_UNKNOWN is 0, so callers that pass it stop only at an error or an empty bus.
        const bool done = type == GST_MESSAGE_ERROR || (type & until) != 0;
        gst_message_unref(message);
        if (done)
            break;
    }
    gst_object_unref(bus);
    return failed;
}

// Whether a streaming task of the pipeline has stopped (at an error or the
// end of its data).
bool taskStopped(Film* film)
{
    bool stopped = false;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(film->pipeline));
    GValue item = G_VALUE_INIT;
    // Anything but OK ends the walk, including a pipeline that changed meanwhile. That counts as
    // nothing stopped, and preroll() asks again on its next turn.
    while (!stopped && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        GstElement* element = GST_ELEMENT(g_value_get_object(&item));
        GstIterator* pads = gst_element_iterate_sink_pads(element);
        GValue pad = G_VALUE_INIT;
        while (!stopped && gst_iterator_next(pads, &pad) == GST_ITERATOR_OK) {
            // Sink pads are looked at because a demuxer that pulls its own data runs its task
            // there. Such a task pauses when it meets an error or the end.
            stopped = gst_pad_get_task_state(GST_PAD(g_value_get_object(&pad))) == GST_TASK_PAUSED;
            g_value_reset(&pad);
        }
        g_value_unset(&pad);
        gst_iterator_free(pads);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return stopped;
}

// Waits for the preroll; false when it did not come.
bool preroll(Film* film)
{
    GstClockTime waited = 0, stopped = 0;
    while (waited < kPrerollTimeout && stopped < kStoppedTimeout) {
        // Returns at an error, at the end of preroll or after the slice, whichever comes first.
        if (readBus(film, kPrerollSlice, GST_MESSAGE_ASYNC_DONE))
            return false;
        GstState state = GST_STATE_NULL;
        // The state is asked for as well, with no wait, so success does not depend on having
        // caught the message.
        if (gst_element_get_state(film->pipeline, &state, nullptr, 0) == GST_STATE_CHANGE_SUCCESS &&
            state == GST_STATE_PAUSED)
            return true;
        waited += kPrerollSlice;
        // Only an unbroken run counts: one turn with no stopped task starts the 200 ms again, so a
        // brief pause does not refuse the film.
        stopped = taskStopped(film) ? stopped + kPrerollSlice : 0;
    }
    return false;
}

// Cuts the text to fit and always ends it with a zero byte. With a size of 8, "decoding failed"
// becomes "decodin". A null or empty target is left alone.
void copyText(const std::string& text, char* out, int size)
{
    if (!out || size <= 0)
        return;
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
}

// Converts nanoseconds, so 1,500,000,000 gives 1.5; a buffer without a time gets the fallback.
double seconds(GstClockTime time, double fallback)
{
    return GST_CLOCK_TIME_IS_VALID(time) ? static_cast<double>(time) / GST_SECOND : fallback;
}

// Why a prerolled film cannot be played, or empty.
std::string check(Film* film)
{
    std::lock_guard<std::mutex> lock(film->mutex);
    // The most telling reason comes first: a refusal found while plugging, then a missing decoder
    // in place of the vaguer error it leads to.
    if (!film->refusal.empty())
        return film->refusal;
    if (!film->error.empty())
        return film->missing.empty() ? film->error : film->missing;
    if (!film->pictures)
        return film->missing.empty() ? "it holds no pictures" : film->missing;
    // The size is read at the sink, after conversion, so it is the size of the pictures handed
    // out. The caps are there because the sink has prerolled.
    GstPad* pad = gst_element_get_static_pad(film->pictures, "sink");
    GstCaps* caps = gst_pad_get_current_caps(pad);
    gst_object_unref(pad);
    GstVideoInfo video;
    const bool known = caps && gst_video_info_from_caps(&video, caps);
    if (caps)
        gst_caps_unref(caps);
    if (!known)
        return "its pictures have no size";
    film->info.width = GST_VIDEO_INFO_WIDTH(&video);
    film->info.height = GST_VIDEO_INFO_HEIGHT(&video);
    if (film->info.width <= 0 || film->info.height <= 0 || film->info.width > kGXFilmMaxSide ||
        film->info.height > kGXFilmMaxSide)
        return "its pictures are " + std::to_string(film->info.width) + " x " + std::to_string(film->info.height) +
               " pixels";
    // Without sound, or without readable caps, the rate and channels stay 0 as Film set them.
    if (film->sound) {
        pad = gst_element_get_static_pad(film->sound, "sink");
        caps = gst_pad_get_current_caps(pad);
        gst_object_unref(pad);
        GstAudioInfo audio;
        if (caps && gst_audio_info_from_caps(&audio, caps)) {
            film->info.sampleRate = GST_AUDIO_INFO_RATE(&audio);
            film->info.channels = GST_AUDIO_INFO_CHANNELS(&audio);
        }
        if (caps)
            gst_caps_unref(caps);
    }
    gint64 length = 0;
    // Needs the prerolled pipeline, since the demuxer must have read the headers to answer.
    if (!gst_element_query_duration(film->pipeline, GST_FORMAT_TIME, &length) || length <= 0)
        return "it gives no duration";
    film->info.duration = static_cast<double>(length) / GST_SECOND;
    if (film->info.duration > kGXFilmMaxSeconds)
        return "it lasts " + std::to_string(static_cast<long>(film->info.duration)) + " s, more than " +
               std::to_string(static_cast<long>(kGXFilmMaxSeconds)) + " s";
    return std::string();
}

// The next sample of the sink: kGXFilmReady with it held, or not yet, or ended.
int next(Film* film, GstElement* sink, double waitSeconds, bool* ended, GstSample** sample)
{
    if (!sink || *ended)
        return kGXFilmEnded;
    // An error ends the stream at once, before any samples still queued are handed out.
    if (readBus(film, 0, GST_MESSAGE_UNKNOWN)) {
        *ended = true;
        return kGXFilmEnded;
    }
    // 0.02 s becomes 20,000,000 ns; zero or a negative wait only looks.
    const GstClockTime wait = waitSeconds > 0 ? static_cast<GstClockTime>(waitSeconds * GST_SECOND) : 0;
    *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), wait);
    if (*sample)
        return kGXFilmReady;
    // A null sample means either the end or a wait that ran out, and only this tells them apart.
    if (gst_app_sink_is_eos(GST_APP_SINK(sink))) {
        *ended = true;
        return kGXFilmEnded;
    }
    return kGXFilmNotYet;
}

}  // namespace

extern "C" {

// Builds the pipeline, prerolls it, checks the film and sets it running. Success returns a handle
// for velmora_film_close() and fills info. Failure returns null, leaves info untouched and puts
// the reason in error.
__attribute__((visibility("default"))) void* velmora_film_open(const char* path, GXFilmInfo* info, char* error,
                                                               int errorSize)
{
    if (!initialise()) {
        copyText("GStreamer does not start", error, errorSize);
        return nullptr;
    }
    Film* film = new Film();
    film->pipeline = gst_pipeline_new(nullptr);
    GstElement* source = make("filesrc");
    GstElement* decoder = make("decodebin");
    if (!source || !decoder) {
        // Not yet in the pipeline, so deleting the film would not free them.
        if (source)
            gst_object_unref(source);
        if (decoder)
            gst_object_unref(decoder);
        delete film;
        copyText("GStreamer lacks its file source or decoder bin", error, errorSize);
        return nullptr;
    }
    g_object_set(source, "location", path, nullptr);
    gst_bin_add_many(GST_BIN(film->pipeline), source, decoder, nullptr);
    gst_element_link(source, decoder);
    // Connected before the state changes, because the decoder bin plugs and exposes its streams
    // during preroll.
    g_signal_connect(decoder, "autoplug-continue", G_CALLBACK(keepPlugging), film);
    g_signal_connect(decoder, "pad-added", G_CALLBACK(padAdded), film);
    std::string why;
    // PAUSED decodes just far enough to give each sink its first buffer, which settles the sizes
    // and formats check() needs.
    if (gst_element_set_state(film->pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        readBus(film, 0, GST_MESSAGE_UNKNOWN);
        std::lock_guard<std::mutex> lock(film->mutex);
        why = film->error.empty() ? "it cannot be opened" : film->error;
    } else {
        if (!preroll(film)) {
            std::lock_guard<std::mutex> lock(film->mutex);
            why = !film->refusal.empty() ? film->refusal
                  : !film->missing.empty() ? film->missing
                  : !film->error.empty()   ? film->error
                                           : "it does not start";
        } else {
            why = check(film);
        }
    }
    // PLAYING lets decoding run on until the sink queues are full.
    if (why.empty() && gst_element_set_state(film->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        why = "it does not play";
    if (!why.empty()) {
        copyText(why, error, errorSize);
        delete film;
        return nullptr;
    }
    *info = film->info;
    if (!film->sound)
        film->soundEnded = true;
    return film;
}

// Lends the next picture to the caller. Its pixels stay valid until the next call for a picture or
// the close; even a call that answers kGXFilmNotYet gives the previous one up.
__attribute__((visibility("default"))) int velmora_film_next_picture(void* handle, double waitSeconds,
                                                                     GXFilmPicture* picture)
{
    Film* film = static_cast<Film*>(handle);
    if (film->heldPicture) {
        gst_buffer_unmap(gst_sample_get_buffer(film->heldPicture), &film->pictureMap);
        gst_sample_unref(film->heldPicture);
        film->heldPicture = nullptr;
    }
    GstSample* sample = nullptr;
    const int answer = next(film, film->pictures, waitSeconds, &film->picturesEnded, &sample);
    if (answer != kGXFilmReady)
        return answer;
    GstVideoInfo video;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    // The caller sized its picture from info at opening, so a change of size in mid-film ends the
    // pictures.
    const bool sane = caps && buffer && gst_video_info_from_caps(&video, caps) &&
                      GST_VIDEO_INFO_WIDTH(&video) == film->info.width &&
                      GST_VIDEO_INFO_HEIGHT(&video) == film->info.height;
    const int stride = sane ? GST_VIDEO_INFO_PLANE_STRIDE(&video, 0) : 0;
    // Mapping is tried last, so a sample refused here needs only its unref. RGBA takes 4 bytes a
    // pixel: a row 640 wide needs a stride of at least 2,560.
    if (!sane || stride < film->info.width * 4 || !gst_buffer_map(buffer, &film->pictureMap, GST_MAP_READ)) {
        gst_sample_unref(sample);
        std::lock_guard<std::mutex> lock(film->mutex);
        film->error = "its picture size changed";
        film->picturesEnded = true;
        return kGXFilmEnded;
    }
    // The caller will read stride times height bytes: 2,560 x 480 is 1,228,800. The product is
    // formed in gsize so that it cannot overflow an int.
    if (film->pictureMap.size < static_cast<gsize>(stride) * static_cast<gsize>(film->info.height)) {
        gst_buffer_unmap(buffer, &film->pictureMap);
        gst_sample_unref(sample);
        std::lock_guard<std::mutex> lock(film->mutex);
        film->error = "a picture is cut short";
        film->picturesEnded = true;
        return kGXFilmEnded;
    }
    film->heldPicture = sample;
    film->lastPictureTime = seconds(GST_BUFFER_PTS(buffer), film->lastPictureTime);
    picture->pixels = film->pictureMap.data;
    picture->stride = stride;
    picture->time = film->lastPictureTime;
    return kGXFilmReady;
}

// Works as velmora_film_next_picture() does, with its own held sample and end flag, so taking
// sound leaves the lent picture valid.
__attribute__((visibility("default"))) int velmora_film_next_sound(void* handle, double waitSeconds,
                                                                   GXFilmSound* sound)
{
    Film* film = static_cast<Film*>(handle);
    if (film->heldSound) {
        gst_buffer_unmap(gst_sample_get_buffer(film->heldSound), &film->soundMap);
        gst_sample_unref(film->heldSound);
        film->heldSound = nullptr;
    }
    GstSample* sample = nullptr;
    const int answer = next(film, film->sound, waitSeconds, &film->soundEnded, &sample);
    if (answer != kGXFilmReady)
        return answer;
    GstAudioInfo audio;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    // Equal channel counts also keep the division below from meeting the 0 that info holds when no
    // format was found.
    const bool sane = caps && buffer && gst_audio_info_from_caps(&audio, caps) &&
                      GST_AUDIO_INFO_RATE(&audio) == film->info.sampleRate &&
                      GST_AUDIO_INFO_CHANNELS(&audio) == film->info.channels;
    if (!sane || !gst_buffer_map(buffer, &film->soundMap, GST_MAP_READ)) {
        gst_sample_unref(sample);
        std::lock_guard<std::mutex> lock(film->mutex);
        film->error = "its sound format changed";
        film->soundEnded = true;
        return kGXFilmEnded;
    }
    film->heldSound = sample;
    film->lastSoundTime = seconds(GST_BUFFER_PTS(buffer), film->lastSoundTime);
    sound->samples = reinterpret_cast<const short*>(film->soundMap.data);
    // A frame is one 16-bit sample for each channel: 4,096 bytes of stereo are 1,024 frames.
    sound->frames = static_cast<int>(film->soundMap.size / (2 * static_cast<gsize>(film->info.channels)));
    sound->time = film->lastSoundTime;
    return kGXFilmReady;
}

// Tells a film that broke off from one that ran to its end, which gives null. The text belongs to
// the film and goes with it.
__attribute__((visibility("default"))) const char* velmora_film_error(void* handle)
{
    Film* film = static_cast<Film*>(handle);
    std::lock_guard<std::mutex> lock(film->mutex);
    return film->error.empty() ? nullptr : film->error.c_str();
}

// Stops decoding and frees everything, including the picture and sound still lent out. A null
// handle does nothing.
__attribute__((visibility("default"))) void velmora_film_close(void* handle)
{
    delete static_cast<Film*>(handle);
}

}  // extern "C"
