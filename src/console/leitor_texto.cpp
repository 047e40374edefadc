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

/// Where the line that holds `posicao` starts within `texto`: just after the
/// last LF before it, or at the start.
std::size_t inicio_da_linha(std::string_view texto, std::size_t posicao) {
  const void* lf = ::memrchr(texto.data(), '\n', posicao);
  return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - texto.data()) + 1 : 0;
}

/// How many bytes of text the last piece of a line holds, its LF not
/// counted, when the line's bytes before the LF are `texto` and pieces hold
/// `limite` bytes.
std::size_t ultimo_pedaco(std::string_view texto, std::size_t limite) {
  std::size_t crs = 0;
  if (const char* cr = procurar_byte(texto, '\r')) {
    crs = cr == &texto.back() ? 1 : static_cast<std::size_t>(std::count(cr, texto.end(), '\r'));
  }
  return (texto.size() - crs) % limite;
}

}  // namespace

LeitorTexto::LeitorTexto(std::unique_ptr<FonteBytes> fonte)
    : ficheiro_(std::move(fonte), tamanho_da_memoria, ctrl_z) {}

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
      ficheiro_.tomar(texto + 1);
      return true;
    }
    if (texto < limite) return false;
    linha.assign(bytes.data(), limite);
    ficheiro_.tomar(limite);
    return true;
  }
  if (!lf || cr != lf - 1) return false;
  // The CR's place takes the LF.
  linha.assign(bytes.data(), texto);
  linha.back() = '\n';
  ficheiro_.tomar(texto + 1);
  return true;
}

bool LeitorTexto::ler_pedaco_byte_a_byte(std::string& linha, std::size_t limite) {
  char pedaco[capacidade_longa];
  std::size_t tomados = 0;
  while (tomados < limite) {
    if (ficheiro_.guardados().empty() && !ficheiro_.ler_mais()) break;
    const char c = ficheiro_.guardados().front();
    ficheiro_.tomar(1);
    if (c == '\r') continue;
    pedaco[tomados++] = c;
    if (c == '\n') break;
  }
  if (tomados == 0) return false;
  linha.assign(pedaco, tomados);
  return true;
}

bool LeitorTexto::saltar_linhas_sem(char ancora, std::size_t tamanho, std::size_t capacidade) {
  const std::size_t limite = std::min(capacidade, capacidade_longa) - 1;
  for (;;) {
    const std::string_view bytes = ficheiro_.guardados();
    const std::size_t inteiras = inicio_da_linha(bytes, bytes.size());
    if (inteiras == 0) {
      if (ficheiro_.ler_mais()) continue;
      // The last line, without LF, or a line longer than the memory.
      return !bytes.empty();
    }
    const std::string_view linhas = bytes.substr(0, inteiras);
    std::size_t seguinte = 0;
    while (const char* achada = procurar_byte(linhas.substr(seguinte), ancora)) {
      const auto posicao = static_cast<std::size_t>(achada - linhas.data());
      const std::size_t inicio = inicio_da_linha(linhas, posicao);
      const std::size_t lf = linhas.find('\n', posicao);
      if (ultimo_pedaco(linhas.substr(inicio, lf - inicio), limite) + 1 == tamanho) {
        ficheiro_.tomar(inicio);
        return true;
      }
      seguinte = lf + 1;
    }
    ficheiro_.tomar(linhas.size());
  }
}

}  // namespace quibrel
