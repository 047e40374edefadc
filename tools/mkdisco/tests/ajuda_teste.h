#pragma once

// Temporary folders, whole files, and in-process runs of the tool.

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "destino.h"
#include "programa.h"

namespace quibrel::mkdisco::teste {

namespace fs = std::filesystem;

inline std::string ler_ficheiro(const fs::path& caminho) {
  std::ifstream entrada(caminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(entrada), {}};
}

inline void escrever_ficheiro(const fs::path& caminho, std::string_view bytes) {
  std::ofstream(caminho, std::ios::binary) << bytes;
}

/// A fresh folder for one test, removed afterwards (made readable first).
class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::string modelo = (fs::temp_directory_path() / "mkdisco-XXXXXX").string();
    caminho_ = ::mkdtemp(modelo.data());
  }
  ~PastaTemporaria() {
    std::error_code erro;
    for (auto it = fs::recursive_directory_iterator(caminho_, erro); !erro && it != fs::end(it);
         it.increment(erro)) {
      if (it->is_directory(erro) && !it->is_symlink(erro)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, erro);
      }
    }
    fs::remove_all(caminho_, erro);
  }
  const fs::path& caminho() const { return caminho_; }

 private:
  fs::path caminho_;
};

/// The lines joined with CR LF, each ended by one.
inline std::string com_crlf(std::initializer_list<std::string_view> linhas) {
  std::string texto;
  for (const auto linha : linhas) texto.append(linha).append("\r\n");
  return texto;
}

struct DestinoEmMemoria : Destino {
  std::string texto;
  void escrever(std::string_view bytes) override { texto += bytes; }
};

struct Execucao {
  int estado;
  std::string saida;
  std::string erros;
};

/// The tool run in this process, with its output and messages captured.
inline Execucao correr_em_processo(const std::vector<std::string>& argumentos) {
  RegistoDeTemporarios temporarios;
  Execucao execucao{};
  Ambiente ambiente{[&](std::string_view texto) { execucao.saida += texto; },
                    [&](std::string_view texto) { execucao.erros += texto; }, false,
                    temporarios};
  const std::vector<std::string_view> vistas(argumentos.begin(), argumentos.end());
  execucao.estado = correr(vistas, ambiente);
  return execucao;
}

/// Runs `comando` in the shell, the output into `saida`; the exit status.
inline int correr_comando(const std::string& comando) {
  const int estado = std::system(comando.c_str());
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

inline std::string entre_plicas(const fs::path& caminho) { return "'" + caminho.string() + "'"; }

}  // namespace quibrel::mkdisco::teste
