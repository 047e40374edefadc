#pragma once

// Temporary folders and whole files, for the tests that run real programs.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace quibrel::teste {

inline std::string ler_ficheiro(const std::filesystem::path& caminho) {
  std::ifstream entrada(caminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(entrada), {}};
}

inline void escrever_ficheiro(const std::filesystem::path& caminho, std::string_view bytes) {
  std::ofstream(caminho, std::ios::binary) << bytes;
}

/// A fresh folder for one test, removed afterwards; folders a test made
/// unreadable or read-only get their owner's rights back first.
class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "quibrel-XXXXXX").string();
    caminho_ = ::mkdtemp(modelo.data());
  }
  ~PastaTemporaria() {
    namespace fs = std::filesystem;
    std::error_code erro;
    fs::permissions(caminho_, fs::perms::owner_all, fs::perm_options::add, erro);
    for (auto it = fs::recursive_directory_iterator(caminho_, erro); !erro && it != fs::end(it);
         it.increment(erro)) {
      if (it->is_directory(erro) && !it->is_symlink(erro)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, erro);
      }
    }
    fs::remove_all(caminho_, erro);
  }
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const std::filesystem::path& caminho() const { return caminho_; }

 private:
  std::filesystem::path caminho_;
};

}  // namespace quibrel::teste
