// Writes the manual page nestfall-server(8) to the file named by its one argument.
#include <fstream>
#include <iostream>

#include "build_settings.h"
#include "server_manual.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nestfall_make_server_man_page FILE\n";
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << nestfall::server::ServerManPage(nestfall::build_settings::kVersion,
                                          nestfall::build_settings::kReleaseDate);
  if (!file.flush()) {
    std::cerr << "nestfall_make_server_man_page: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
