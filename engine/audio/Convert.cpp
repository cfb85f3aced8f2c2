/*
 * Converts whole buffers to another rate and channel count with libswresample. Both public
 * functions go through run(), which sets up a converter, feeds it the whole source in one call and
 * then flushes it. convertLoop first wraps the loop in copies of its own tail and head, converts
 * that longer buffer and cuts the middle out again. An empty optional reports failure at any step.
 */
#include "engine/audio/Convert.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <numeric>

namespace eng {

namespace {

struct Resampler {
  SwrContext* context = nullptr;
  ~Resampler() { swr_free(&context); }

  bool open(AudioFormat from, AudioFormat to) {
    AVChannelLayout in, out;
    av_channel_layout_default(&in, from.channels);
    av_channel_layout_default(&out, to.channels);
    // The converter takes whole rates, so fractional ones are rounded to the nearest hertz.
    int made = swr_alloc_set_opts2(&context, &out, AV_SAMPLE_FMT_FLTP, static_cast<int>(std::lround(to.rate)), &in,
                                   AV_SAMPLE_FMT_FLTP, static_cast<int>(std::lround(from.rate)), 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    return made >= 0 && swr_init(context) >= 0;
  }
};

// One pointer per channel, starting at frame `first`; a later call can thus go on writing where an
// earlier one stopped. The pointers hold only until the buffer's arrays are resized.
std::vector<const std::uint8_t*> planes(const PcmBuffer& b, std::size_t first) {
  std::vector<const std::uint8_t*> p;
  for (const auto& c : b.channels) p.push_back(reinterpret_cast<const std::uint8_t*>(c.data() + first));
  return p;
}

std::vector<std::uint8_t*> planes(PcmBuffer& b, std::size_t first) {
  std::vector<std::uint8_t*> p;
  for (auto& c : b.channels) p.push_back(reinterpret_cast<std::uint8_t*>(c.data() + first));
  return p;
}

// Converts all of `source` and flushes the converter; the result holds what came out.
std::optional<PcmBuffer> run(const PcmBuffer& source, AudioFormat target) {
  if (source.format.channels < 1 || target.channels < 1 || source.format.rate <= 0.0 || target.rate <= 0.0)
    return std::nullopt;
  Resampler r;
  if (!r.open(source.format, target)) return std::nullopt;
  const auto frames = source.frames();
  // The expected length plus 1024 spare frames for rounding and the converter's tail: one second
  // from 44100 to 48000 Hz gets room for about 49024 frames.
  const auto capacity = static_cast<std::size_t>(target.rate / source.format.rate * static_cast<double>(frames)) + 1024;
  PcmBuffer out(target, capacity);
  auto in = planes(source, 0);
  auto to = planes(out, 0);
  int made = swr_convert(r.context, to.data(), static_cast<int>(capacity), in.data(), static_cast<int>(frames));
  if (made < 0) return std::nullopt;
  auto done = static_cast<std::size_t>(made);
  to = planes(out, done);
  // The resampling filter holds back some samples until it sees more input. Null input makes it
  // give them out, written right after the first `done` frames; without this the end of the sound
  // would be missing.
  made = swr_convert(r.context, to.data(), static_cast<int>(capacity - done), nullptr, 0);
  if (made < 0) return std::nullopt;
  done += static_cast<std::size_t>(made);
  // Drops the unused part of the capacity, so frames() tells the true length.
  for (auto& c : out.channels) c.resize(done);
  return out;
}

}  // namespace

std::optional<PcmBuffer> convert(const PcmBuffer& source, AudioFormat target) { return run(source, target); }

std::optional<PcmBuffer> convertLoop(const PcmBuffer& source, AudioFormat target) {
  const std::size_t frames = source.frames();
  // The padding must map to whole output frames, or the cut would shift the loop in time.
  const auto from = static_cast<long>(std::lround(source.format.rate));
  const auto to = static_cast<long>(std::lround(target.rate));
  if (from <= 0 || to <= 0) return std::nullopt;
  // The smallest number of source frames that makes a whole number of output frames. From 44100 to
  // 48000 the common divisor is 300, so it is 147 frames, which become 160.
  const auto unit = static_cast<std::size_t>(from / std::gcd(from, to));
  // Rounds 256 up to a multiple of `unit`: with 147 the pad is 294 source frames, or 320 output
  // frames.
  std::size_t pad = unit * ((256 + unit - 1) / unit);
  // A loop shorter than the pad has too few frames to copy from, so it is converted without
  // padding.
  if (pad > frames) pad = 0;
  PcmBuffer wrapped(source.format, frames + 2 * pad);
  for (int c = 0; c < source.format.channels; ++c) {
    const auto& s = source.samples(c);
    auto& w = wrapped.samples(c);
    std::copy(s.end() - static_cast<std::ptrdiff_t>(pad), s.end(), w.begin());
    std::copy(s.begin(), s.end(), w.begin() + static_cast<std::ptrdiff_t>(pad));
    std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(pad), w.end() - static_cast<std::ptrdiff_t>(pad));
  }
  auto converted = run(wrapped, target);
  if (!converted) return std::nullopt;
  const double ratio = target.rate / source.format.rate;
  // Cuts the middle out. A loop of 44100 frames going to 48000 Hz with a pad of 294 skips 320
  // frames and keeps 48000.
  const auto skip = static_cast<std::size_t>(std::lround(static_cast<double>(pad) * ratio));
  const auto length = static_cast<std::size_t>(std::lround(static_cast<double>(frames) * ratio));
  if (skip + length > converted->frames()) return std::nullopt;
  PcmBuffer out(target, length);
  for (int c = 0; c < target.channels; ++c) {
    const auto& s = converted->samples(c);
    std::copy(s.begin() + static_cast<std::ptrdiff_t>(skip), s.begin() + static_cast<std::ptrdiff_t>(skip + length),
              out.samples(c).begin());
  }
  return out;
}

}  // namespace eng
