// Writes the manual page nestfall(6) to the file named by its one argument.
#include <fstream>
#include <iostream>

#include "app/man_page.h"
#include "build_settings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nestfall_make_man_page FILE\n";
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << nestfall::ManPage(nestfall::build_settings::kVersion,
                            nestfall::build_settings::kReleaseDate);
  if (!file.flush()) {
    std::cerr << "nestfall_make_man_page: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
