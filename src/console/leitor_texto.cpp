#include "console/leitor_texto.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quibrel {

namespace {

constexpr std::size_t tamanho_da_memoria = 64 * 1024;
constexpr char ctrl_z = '\x1a';

const char* procurar_byte(std::string_view texto, char byte) {
  return static_cast<const char*>(std::memchr(texto.data(), byte, texto.size()));
}

/// Where the first CR that does not stand right before a LF is, or the end.
/// Blocks of a fixed size without a branch, so the compiler can vectorise.
std::size_t primeiro_cr_solto(std::string_view texto) {
  constexpr std::size_t bloco = 64;
  const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
  const std::size_t n = texto.size();
  std::size_t i = 0;
  for (; i + bloco < n; i += bloco) {
    unsigned char solto = 0;
    for (std::size_t j = 0; j < bloco; ++j) solto |= (p[i + j] == '\r') & (p[i + j + 1] != '\n');
    if (solto) break;
  }
  for (; i < n; ++i) {
    if (p[i] == '\r' && (i + 1 == n || p[i + 1] != '\n')) return i;
  }
  return n;
}

/// Where the line that holds `posicao` starts within `texto`: just after the
/// last LF before it, or at the start.
std::size_t inicio_da_linha(std::string_view texto, std::size_t posicao) {
  const void* lf = ::memrchr(texto.data(), '\n', posicao);
  return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - texto.data()) + 1 : 0;
}

}  // namespace

LeitorTexto::LeitorTexto(std::unique_ptr<FonteBytes> fonte)
    : ficheiro_(std::move(fonte), tamanho_da_memoria, ctrl_z) {}

void LeitorTexto::tomar(std::size_t n) {
  ficheiro_.tomar(n);
  sem_cr_solto_ -= std::min(n, sem_cr_solto_);
}

bool LeitorTexto::ler_pedaco(std::string& linha, std::size_t capacidade) {
  const std::size_t limite = std::min(capacidade, capacidade_longa) - 1;
  return ler_pedaco_inteiro(linha, limite) || ler_pedaco_byte_a_byte(linha, limite);
}

// The usual piece: held whole, with no CR or only the one of a CR LF end.
bool LeitorTexto::ler_pedaco_inteiro(std::string& linha, std::size_t limite) {
  const std::string_view bytes = ficheiro_.guardados();
  // One byte past the limit, where the LF of a CR LF end may stand.
  const std::string_view janela = bytes.substr(0, limite + 1);
  const char* lf = procurar_byte(janela, '\n');
  const std::size_t texto = lf ? static_cast<std::size_t>(lf - bytes.data()) : janela.size();
  const char* cr = procurar_byte(bytes.substr(0, texto), '\r');
  if (cr == nullptr) {
    if (lf && texto < limite) {
      linha.assign(bytes.data(), texto + 1);
      tomar(texto + 1);
      return true;
    }
    if (texto < limite) return false;
    linha.assign(bytes.data(), limite);
    tomar(limite);
    return true;
  }
  if (!lf || cr != lf - 1) return false;
  linha.assign(bytes.data(), texto - 1);
  linha.push_back('\n');
  tomar(texto + 1);
  return true;
}

bool LeitorTexto::ler_pedaco_byte_a_byte(std::string& linha, std::size_t limite) {
  char pedaco[capacidade_longa];
  std::size_t tomados = 0;
  while (tomados < limite) {
    if (ficheiro_.guardados().empty() && !ficheiro_.ler_mais()) break;
    const char c = ficheiro_.guardados().front();
    tomar(1);
    if (c == '\r') continue;
    pedaco[tomados++] = c;
    if (c == '\n') break;
  }
  if (tomados == 0) return false;
  linha.assign(pedaco, tomados);
  return true;
}

bool LeitorTexto::saltar_linhas_sem(std::string_view ancora) {
  for (;;) {
    const std::string_view bytes = ficheiro_.guardados();
    const std::size_t inteiras = inicio_da_linha(bytes, bytes.size());
    if (inteiras == 0) {
      if (ficheiro_.ler_mais()) continue;
      // The last line, without LF, or a line longer than the memory.
      return !bytes.empty();
    }
    const std::string_view linhas = bytes.substr(0, inteiras);
    // A stray CR could split a longer anchor: its line is not ruled out.
    std::size_t limpas = linhas.size();
    if (ancora.size() > 1) {
      if (sem_cr_solto_ < linhas.size()) {
        sem_cr_solto_ += primeiro_cr_solto(linhas.substr(sem_cr_solto_));
      }
      limpas = inicio_da_linha(linhas, std::min(sem_cr_solto_, linhas.size()));
    }
    const void* achada = ::memmem(linhas.data(), limpas, ancora.data(), ancora.size());
    if (achada) {
      const auto posicao = static_cast<std::size_t>(static_cast<const char*>(achada) - linhas.data());
      tomar(inicio_da_linha(linhas, posicao));
      return true;
    }
    tomar(limpas);
    if (limpas < linhas.size()) return true;
  }
}

}  // namespace quibrel
