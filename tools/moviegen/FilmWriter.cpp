/*
 * Turns PNG cards and an optional sine tone into an MP4 through a GStreamer pipeline built from
 * text. The pictures are all decoded first, so a bad one fails before the pipeline exists. Raw
 * frames, then samples, go into two named sources, each stream is ended, and the bus tells whether
 * the file was finished. Timestamps come from frame and sample counts, not from a clock.
 */
#include "tools/moviegen/FilmWriter.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace moviegen {

namespace {

constexpr int kSampleRate = 48000;
constexpr int kChunk = 960;  // 20 ms

bool readPicture(const std::string& path, int width, int height, std::vector<unsigned char>* rgba,
                 std::string* error)
{
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = "cannot read " + path;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    if (static_cast<int>(png.width) != width || static_cast<int>(png.height) != height) {
        // Only this early exit has to free the image: libpng releases it itself when beginning
        // fails and whenever finishing returns.
        png_image_free(&png);
        *error = path + " is not " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // Four bytes a pixel with no row padding, the layout the RGBA caps of the picture source
    // describe; 640 x 360 takes 921600 bytes.
    rgba->resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba->data(), 0, nullptr)) {
        *error = "cannot decode " + path;
        return false;
    }
    return true;
}

// Copies the data into a new buffer, so the caller may reuse its memory at once. The source takes
// over the buffer even when it refuses it, hence no unref here.
bool push(GstElement* source, const void* data, size_t size, GstClockTime time, GstClockTime duration)
{
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
    gst_buffer_fill(buffer, 0, data, size);
    GST_BUFFER_PTS(buffer) = time;
    GST_BUFFER_DURATION(buffer) = duration;
    return gst_app_src_push_buffer(GST_APP_SRC(source), buffer) == GST_FLOW_OK;
}

}  // namespace

bool writeFilm(const Film& film, const std::string& path, std::string* error)
{
    std::vector<std::vector<unsigned char>> pictures;
    for (const Card& card : film.cards) {
        pictures.emplace_back();
        if (!readPicture(card.picture, film.width, film.height, &pictures.back(), error))
            return false;
    }
    gst_init(nullptr, nullptr);
    const std::string size = "width=" + std::to_string(film.width) + ",height=" + std::to_string(film.height) +
                             ",framerate=" + std::to_string(film.rate) + "/1";
    const std::string encoder = film.codec == "h264" ? "openh264enc ! h264parse"
                                                     : "vp9enc deadline=1 cpu-used=4 threads=1 ! vp9parse";
    std::string description = "appsrc name=pictures format=time caps=video/x-raw,format=RGBA," + size +
                              " ! videoconvert ! video/x-raw,format=I420 ! " + encoder +
                              " ! mp4mux name=mux ! filesink name=file";
    // At level 0 the sound branch is left out, so the file has no audio track rather than a silent
    // one.
    const bool sound = film.toneLevel > 0;
    if (sound)
        description += " appsrc name=sound format=time caps=audio/x-raw,format=S16LE,layout=interleaved,rate=" +
                       std::to_string(kSampleRate) + ",channels=2 ! audioconvert ! opusenc ! mux.";
    GError* parseError = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &parseError);
    // The parser can return a pipeline together with an error, so both are checked and both
    // released.
    if (!pipeline || parseError) {
        *error = std::string("GStreamer cannot make the pipeline: ") +
                 (parseError ? parseError->message : "unknown element");
        if (parseError)
            g_error_free(parseError);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    // Setting the path as a property keeps spaces and quotes in it away from the pipeline parser.
    // The lookup returns a reference of its own, which must be dropped.
    GstElement* file = gst_bin_get_by_name(GST_BIN(pipeline), "file");
    g_object_set(file, "location", path.c_str(), nullptr);
    gst_object_unref(file);
    GstElement* pictureSource = gst_bin_get_by_name(GST_BIN(pipeline), "pictures");
    GstElement* soundSource = sound ? gst_bin_get_by_name(GST_BIN(pipeline), "sound") : nullptr;
    // Everything is queued before the pipeline runs: nothing is dropped.
    g_object_set(pictureSource, "max-bytes", guint64{0}, "block", FALSE, nullptr);
    if (soundSource)
        g_object_set(soundSource, "max-bytes", guint64{0}, "block", FALSE, nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);

    bool ok = true;
    double start = 0;
    long frame = 0;
    // The rate must be above 0. The division truncates (33333333 ns at 30 a second), so frame
    // times are scaled from the frame number instead of summed, and frame 30 falls on exactly 1 s.
    const GstClockTime frameTime = GST_SECOND / static_cast<GstClockTime>(film.rate);
    for (size_t i = 0; i < film.cards.size() && ok; ++i) {
        start += film.cards[i].seconds;
        // Rounding the running end, not each card's length, keeps errors from adding up: three
        // cards of 0.25 s at 10 a second end at frames 3, 5 and 8, where rounding each would give
        // 9.
        const long last = std::lround(start * film.rate);
        for (; frame < last && ok; ++frame)
            ok = push(pictureSource, pictures[i].data(), pictures[i].size(),
                      gst_util_uint64_scale(static_cast<guint64>(frame), GST_SECOND, static_cast<guint64>(film.rate)),
                      frameTime);
    }
    gst_app_src_end_of_stream(GST_APP_SRC(pictureSource));
    if (soundSource) {
        // After the loop, start holds the length of all cards, so the tone lasts as long as the
        // pictures.
        const long total = std::lround(start * kSampleRate);
        std::vector<short> chunk(kChunk * 2);
        for (long at = 0; at < total && ok; at += kChunk) {
            // The last chunk may be short: 2400 samples go out as 960, 960 and 480.
            const long count = std::min<long>(kChunk, total - at);
            for (long i = 0; i < count; ++i) {
                // Time counts from the start of the film, so the wave runs on unbroken across
                // chunks.
                const double t = static_cast<double>(at + i) / kSampleRate;
                const short value = static_cast<short>(
                    std::lround(std::sin(2 * M_PI * film.toneHz * t) * film.toneLevel * 32767));
                chunk[2 * i] = chunk[2 * i + 1] = value;
            }
            // Four bytes a sample: two channels of 16 bits.
            ok = push(soundSource, chunk.data(), static_cast<size_t>(count) * 4,
                      gst_util_uint64_scale(static_cast<guint64>(at), GST_SECOND, kSampleRate),
                      gst_util_uint64_scale(static_cast<guint64>(count), GST_SECOND, kSampleRate));
        }
        gst_app_src_end_of_stream(GST_APP_SRC(soundSource));
        gst_object_unref(soundSource);
    }
    gst_object_unref(pictureSource);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Both streams must have ended for this message to come; a null one means 60 seconds passed
    // without it.
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (!message || GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        ok = false;
        GError* failure = nullptr;
        if (message)
            gst_message_parse_error(message, &failure, nullptr);
        *error = failure ? failure->message : "the encoder did not finish";
        if (failure)
            g_error_free(failure);
    } else if (!ok) {
        *error = "the encoder refused a buffer";
    }
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // The pipeline has to be stopped before its last reference goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

}  // namespace moviegen
