/*
 * Decodes the best audio stream of a file into one float array per channel. readClip opens the
 * container and codec, then feeds packets to the decoder; after each packet drain() passes the
 * finished frames to a Collector, which changes them to planar float and cuts them at its limit.
 * Small owner structs release the FFmpeg objects on every early return. At the end the decoder is
 * flushed, unless the limit was already reached.
 */
#include "engine/audio/ClipDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <vector>

namespace eng {

namespace {

// The FFmpeg free functions used by these owners accept a null pointer, so an owner whose object
// was never made can be destroyed as it is.
struct Demuxer {
  AVFormatContext* context = nullptr;
  ~Demuxer() { avformat_close_input(&context); }
};

struct Decoder {
  AVCodecContext* context = nullptr;
  ~Decoder() { avcodec_free_context(&context); }
};

struct Packet {
  AVPacket* packet = av_packet_alloc();
  ~Packet() { av_packet_free(&packet); }
};

struct Frame {
  AVFrame* frame = av_frame_alloc();
  ~Frame() { av_frame_free(&frame); }
};

struct Planarizer {
  SwrContext* context = nullptr;
  ~Planarizer() { swr_free(&context); }
};

// Appends decoded frames as planar float, whatever sample format the codec gives, up to the
// clip's longest.
class Collector {
public:
  // `room` is the smaller of the two limits, in frames. At 48 kHz stereo both give 2880000; at 96
  // kHz stereo the time limit gives 5760000 but the sample limit 2880000, so the clip ends after
  // 30 seconds. `channels` must stay declared before `room`, whose initialiser reads it.
  explicit Collector(const AVCodecContext& codec)
      : channels(codec.ch_layout.nb_channels),
        room(channels > 0 ? std::min(static_cast<std::size_t>(static_cast<double>(longestClip) * codec.sample_rate),
                                     mostClipSamples / static_cast<std::size_t>(channels))
                          : 0) {
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    // Layout and rate are the same on both sides, so only the sample format changes: no mixing and
    // no resampling, and a frame yields no more samples than it holds.
    made = swr_alloc_set_opts2(&planar.context, &layout, AV_SAMPLE_FMT_FLTP, codec.sample_rate, &layout,
                               codec.sample_fmt, codec.sample_rate, 0, nullptr) >= 0 &&
           swr_init(planar.context) >= 0;
    av_channel_layout_uninit(&layout);
    samples.resize(static_cast<std::size_t>(channels));
  }
  bool ok() const { return made && channels > 0; }

  bool add(const AVFrame& frame) {
    std::vector<std::vector<float>> chunk(samples.size(),
                                          std::vector<float>(static_cast<std::size_t>(frame.nb_samples)));
    std::vector<std::uint8_t*> out;
    // Planar output needs one pointer per channel.
    for (auto& c : chunk) out.push_back(reinterpret_cast<std::uint8_t*>(c.data()));
    const int got = swr_convert(planar.context, out.data(), frame.nb_samples,
                                const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    if (got < 0) return false;
    // Never more than `room` is stored, so the subtraction cannot wrap below zero. With 100 frames
    // of room left, a frame of 1024 adds its first 100.
    const auto kept = static_cast<std::ptrdiff_t>(std::min(static_cast<std::size_t>(got), room - samples[0].size()));
    for (std::size_t c = 0; c < samples.size(); ++c)
      samples[c].insert(samples[c].end(), chunk[c].begin(), chunk[c].begin() + kept);
    return true;
  }
  bool full() const { return samples.empty() || samples[0].size() >= room; }

  std::vector<std::vector<float>> samples;

private:
  int channels;
  std::size_t room;  // frames
  bool made = false;
  Planarizer planar;
};

// Hands every frame the decoder has ready to the collector; false on a decoding error.
bool drain(AVCodecContext* codec, AVFrame* frame, Collector& into) {
  // EAGAIN means the decoder wants another packet and EOF that it is fully flushed; both are
  // normal ends here.
  for (;;) {
    const int r = avcodec_receive_frame(codec, frame);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    const bool added = into.add(*frame);
    av_frame_unref(frame);
    if (!added) return false;
  }
}

}  // namespace

std::optional<PcmBuffer> readClip(const std::string& path) {
  Demuxer demux;
  if (avformat_open_input(&demux.context, path.c_str(), nullptr, nullptr) < 0) return std::nullopt;
  if (avformat_find_stream_info(demux.context, nullptr) < 0) return std::nullopt;
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(demux.context, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) return std::nullopt;

  Decoder dec;
  dec.context = avcodec_alloc_context3(codec);
  if (!dec.context) return std::nullopt;
  if (avcodec_parameters_to_context(dec.context, demux.context->streams[stream]->codecpar) < 0) return std::nullopt;
  if (avcodec_open2(dec.context, codec, nullptr) < 0 || dec.context->sample_rate <= 0) return std::nullopt;

  Collector collect(*dec.context);
  if (!collect.ok()) return std::nullopt;
  Packet packet;
  Frame frame;
  if (!packet.packet || !frame.frame) return std::nullopt;
  // Any negative result of av_read_frame ends the loop, and what was decoded by then is kept.
  while (!collect.full() && av_read_frame(demux.context, packet.packet) >= 0) {
    const bool ours = packet.packet->stream_index == stream;
    // A packet of another stream is skipped and counts as sent.
    const bool sent = !ours || avcodec_send_packet(dec.context, packet.packet) >= 0;
    // The packet is released before the result is looked at, so it is ready for reuse whether or
    // not decoding goes on.
    av_packet_unref(packet.packet);
    if (!sent || (ours && !drain(dec.context, frame.frame, collect))) return std::nullopt;
  }
  // A null packet tells the decoder that the input is over, so it gives out the frames it was
  // still holding back. A full collector needs none of them.
  if (!collect.full() && (avcodec_send_packet(dec.context, nullptr) < 0 || !drain(dec.context, frame.frame, collect)))
    return std::nullopt;

  if (collect.samples.empty() || collect.samples[0].empty()) return std::nullopt;
  // Built with no frames because the collected arrays replace its channels; the format's channel
  // count is taken from those same arrays.
  PcmBuffer out({static_cast<double>(dec.context->sample_rate), static_cast<int>(collect.samples.size())}, 0);
  out.channels = std::move(collect.samples);
  return out;
}

}  // namespace eng
