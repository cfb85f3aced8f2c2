// The save writer of the kill test (tools/kill-test), the disk test (tools/save-disks) and the
// two-instance test (tests/save/SaveTest.cpp).
//   save_writer loop PATH   starts as the game does (reading the save), then writes one coin more
//                           at a time for ever, printing "ack N" once each write of N has returned.
//   save_writer start PATH  only starts, which removes the temporary files killed writers left;
//                           prints "coins N" when the file parses as a JSON object, "none" when
//                           there is no file, and fails when it does not parse.
//   save_writer add PATH    starts, writes one coin more and ends; fails when it was not written.
//   save_writer hold PATH   starts and writes one coin more, prints "ready", waits for the end of
//                           its input and writes one coin more again, as the game does on leaving.
//   save_writer steps PATH  starts, then writes one coin more for each line of its input, printing
//                           "wrote N" or "not written" after each.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "save/SaveStore.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save_writer loop|start|add|hold|steps PATH\n");
    return 2;
  }
  const std::string mode = argv[1];
  SaveStore store(argv[2]);
  SaveData save = store.read();
  if (mode == "loop") {
    for (;;) {
      save.addCoin();
      if (store.write(save)) {
        std::printf("ack %lld\n", static_cast<long long>(save.coins));
        std::fflush(stdout);
      }
    }
  }
  if (mode == "add" || mode == "hold") {
    save.addCoin();
    const bool written = store.write(save);
    if (mode == "add") return written ? 0 : 1;
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    save.addCoin();
    return store.write(save) ? 0 : 1;
  }
  if (mode == "steps") {
    for (std::string line; std::getline(std::cin, line);) {
      save.addCoin();
      if (store.write(save))
        std::cout << "wrote " << save.coins << std::endl;
      else
        std::cout << "not written" << std::endl;
    }
    return 0;
  }
  if (mode != "start") return 2;
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::printf("none\n");
    return 0;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!nlohmann::json::parse(bytes.str(), nullptr, false).is_object()) {
    std::printf("unreadable\n");
    return 1;
  }
  std::printf("coins %lld\n", static_cast<long long>(save.coins));
  return 0;
}
