// Writes every synthesised effect and the song of each branch's first world as WAV files
// (32-bit float, mono, 44100 Hz) into the folder given (default "sonidos"), for listening.
//   dovidu_sounds [folder]

#include "sound/Audio.h"
#include "sound/MusicSynth.h"
#include "sound/SfxSynth.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void put32(std::ofstream& f, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& f, std::uint16_t v) {
  f.put(static_cast<char>(v & 0xFF));
  f.put(static_cast<char>(v >> 8));
}

bool writeWav(const std::filesystem::path& path, const eng::PcmBuffer& b) {
  std::ofstream f(path, std::ios::binary);
  const auto& s = b.samples();
  const auto bytes = static_cast<std::uint32_t>(s.size() * sizeof(float));
  const auto rate = static_cast<std::uint32_t>(b.format.rate);
  // A float WAV carries the extended format chunk and a fact chunk with the frame count.
  f.write("RIFF", 4);
  put32(f, 50 + bytes);
  f.write("WAVEfmt ", 8);
  put32(f, 18);
  put16(f, 3);  // IEEE float
  put16(f, 1);
  put32(f, rate);
  put32(f, rate * 4);
  put16(f, 4);
  put16(f, 32);
  put16(f, 0);
  f.write("fact", 4);
  put32(f, 4);
  put32(f, static_cast<std::uint32_t>(s.size()));
  f.write("data", 4);
  put32(f, bytes);
  for (float v : s) f.write(reinterpret_cast<const char*>(&v), sizeof v);  // little-endian hosts
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "sonidos";
  std::filesystem::create_directories(folder);
  const eng::AudioFormat format{44100.0, 1};
  bool ok = true;
  for (Audio::Sfx sfx : allCases<Audio::Sfx>) {
    const auto path = folder / (std::string(rawValue(sfx)) + ".wav");
    ok = writeWav(path, Synth::sfx(sfx, format)) && ok;
  }
  // The recipes of "pradera", "playa" and "nieve".
  const struct {
    const char* name;
    MusicStyle style;
  } songs[] = {
      {"musica-pradera", {60, 122, 1, 0}}, {"musica-playa", {65, 108, 7, 0.3}}, {"musica-nieve", {62, 100, 13, 0}}};
  for (const auto& song : songs)
    ok = writeWav(folder / (std::string(song.name) + ".wav"), Synth::song(song.style, format)) && ok;
  if (!ok) {
    std::cout << "sonidos: no pude escribir en " << folder.string() << std::endl;
    return 1;
  }
  std::cout << "sonidos: " << folder.string() << std::endl;
  return 0;
}
