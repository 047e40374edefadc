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

/// A copy of `programa` where a user without privileges can run it: the
/// build may lie under a folder that only its owner enters (a clone in
/// root's home). One folder open to all holds every copy, made once.
inline std::filesystem::path ao_alcance_de_todos(const std::filesystem::path& programa) {
  namespace fs = std::filesystem;
  static const PastaTemporaria pasta;
  const auto todos_leem = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
  const fs::path destino = pasta.caminho() / programa.filename();
  if (!fs::exists(destino)) {
    fs::permissions(pasta.caminho(), todos_leem);
    fs::copy_file(programa, destino);
    fs::permissions(destino, todos_leem);
  }
  return destino;
}

}  // namespace quibrel::teste
