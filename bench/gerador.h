#pragma once

// Synthetic listings in the layout of DISCO.TXT, the same bytes for the same
// sizes: a tree of numbered directories written depth first, as DIR /S does.

#include <cstddef>
#include <ostream>
#include <cstdio>
#include <string>
#include <vector>

namespace quibrel::bench {

struct Tamanho {
  /// Directories, the root included.
  std::size_t pastas = 400000;
  std::size_t ficheiros_por_pasta = 8;
  /// Subdirectories of each directory, so the tree stays a few levels deep.
  std::size_t ramos = 64;
  bool crlf = true;
};

/// What the benchmark asks the shell for.
struct Marcos {
  /// The directory whose header is the last in the file.
  std::string ultima;
  /// A directory near the end of the file.
  std::string perto_do_fim;
  std::size_t linhas = 0;
  std::size_t bytes = 0;
};

class Gerador {
 public:
  Gerador(std::ostream& saida, const Tamanho& tamanho) : saida_(saida), tamanho_(tamanho) {}

  /// Writes the whole listing: volume lines, every block, the totals.
  Marcos gerar() {
    volume();
    // Depth first without recursion: the stack holds (directory, path).
    struct Quadro {
      std::size_t pasta;
      std::string path;
    };
    std::size_t escritas = 0;
    std::string pilha_path;
    std::vector<Quadro> pilha{{0, "C:\\"}};
    while (!pilha.empty()) {
      Quadro quadro = std::move(pilha.back());
      pilha.pop_back();
      bloco(quadro.pasta, quadro.path);
      if (++escritas + 1 == tamanho_.pastas) marcos_.perto_do_fim = quadro.path;
      marcos_.ultima = quadro.path;
      // Children pushed last first, so the first is written next.
      const std::size_t primeiro = quadro.pasta * tamanho_.ramos + 1;
      for (std::size_t i = tamanho_.ramos; i-- > 0;) {
        const std::size_t filho = primeiro + i;
        if (filho >= tamanho_.pastas) continue;
        std::string path = quadro.path;
        if (quadro.pasta != 0) path += '\\';
        path += nome_da_pasta(filho);
        pilha.push_back({filho, std::move(path)});
      }
    }
    linha("Total de ficheiros listados:");
    linha("         " + std::to_string(tamanho_.pastas * tamanho_.ficheiros_por_pasta) +
          " ficheiro(s)     " + std::to_string(tamanho_.pastas * 12345) + " bytes");
    linha("         " + std::to_string(tamanho_.pastas) + " pasta(s)   1.000.000.000 bytes livres");
    return marcos_;
  }

  /// A listing of one root block of `entradas` lines, for a long DIR.
  Marcos gerar_bloco_unico(std::size_t entradas) {
    volume();
    linha("Direct\xA2rio de C:\\");
    linha("");
    for (std::size_t i = 0; i < entradas; ++i) entrada(i);
    linha("       " + std::to_string(entradas) + " ficheiro(s)");
    linha("");
    marcos_.ultima = "C:\\";
    return marcos_;
  }

 private:
  /// Lines 1 to 4: empty, the two volume lines, empty.
  void volume() {
    linha("");
    linha(" O volume na unidade C \x82 QUIBREL");
    linha(" O n\xA3mero de s\x82rie do volume \x82 1A2B-3C4D");
    linha("");
  }

  static std::string nome_da_pasta(std::size_t pasta) {
    std::string numero = std::to_string(pasta);
    return "PASTA" + std::string(numero.size() < 6 ? 6 - numero.size() : 0, '0') + numero;
  }

  void bloco(std::size_t pasta, const std::string& path) {
    linha("Direct\xA2rio de " + path);
    linha("");
    for (std::size_t i = 0; i < tamanho_.ficheiros_por_pasta; ++i) entrada(pasta * 31 + i);
    linha("        " + std::to_string(tamanho_.ficheiros_por_pasta) + " ficheiro(s)        " +
          std::to_string(tamanho_.ficheiros_por_pasta * 12345) + " bytes");
    linha("");
  }

  void entrada(std::size_t semente) {
    // A cheap deterministic mix so sizes and dates vary from line to line.
    const std::size_t x = (semente * 2654435761u) % 1000003;
    char texto[96];
    const int n = std::snprintf(texto, sizeof texto, "FICH%04zu TXT  %16zu  %02zu-%02zu-%04zu  %2zu:%02zu",
                                semente % 10000, x, 1 + x % 28, 1 + x % 12, 1980 + x % 20, x % 24, x % 60);
    linha(std::string(texto, static_cast<std::size_t>(n)));
  }

  void linha(const std::string& texto) {
    saida_ << texto << (tamanho_.crlf ? "\r\n" : "\n");
    ++marcos_.linhas;
    marcos_.bytes += texto.size() + (tamanho_.crlf ? 2 : 1);
  }

  std::ostream& saida_;
  Tamanho tamanho_;
  Marcos marcos_;
};

}  // namespace quibrel::bench
