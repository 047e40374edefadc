#include "ficheiros/leitor_texto.h"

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

/// Whether the line of `linhas` that ends at the LF at `lf` ends in the
/// piece `procurado`, cut into pieces of `limite` bytes of text.
bool acaba_em(std::string_view linhas, std::size_t lf, const PedacoProcurado& procurado,
              std::size_t limite) {
  const std::string_view sem_lf = procurado.pedaco.substr(0, procurado.pedaco.size() - 1);
  // Back from the LF, CRs skipped: the line's last bytes of text must be the
  // piece's. Most lines differ in their very last bytes, and the LF of the
  // line before never matches, so the walk stays within the line.
  std::size_t i = lf;
  for (std::size_t j = sem_lf.size(); j > 0;) {
    if (i == 0) return false;
    const char c = linhas[--i];
    if (c != '\r' && procurado.dobrar(c) != sem_lf[--j]) return false;
  }
  // And the last piece must hold just those bytes.
  const std::string_view linha = linhas.substr(0, lf).substr(inicio_da_linha(linhas, lf));
  const auto crs = static_cast<std::size_t>(std::count(linha.begin(), linha.end(), '\r'));
  return (linha.size() - crs) % limite == sem_lf.size();
}

}  // namespace

LeitorTexto::LeitorTexto(std::unique_ptr<FonteBytes> fonte)
    : ficheiro_(std::move(fonte), tamanho_da_memoria, ctrl_z) {}

bool LeitorTexto::ler_pedaco(std::string& linha, std::size_t capacidade) {
  const auto pedaco = ler_pedaco(capacidade);
  if (pedaco) linha.assign(*pedaco);
  return pedaco.has_value();
}

// The usual piece is held whole, with no CR or only the one of a CR LF end,
// and is seen where it stands; any other goes byte by byte.
std::optional<std::string_view> LeitorTexto::ler_pedaco(std::size_t capacidade) {
  const std::size_t limite = std::min(capacidade, maior_capacidade) - 1;
  const std::string_view bytes = ficheiro_.guardados();
  // One byte past the limit, where the LF of a CR LF end may stand.
  const std::string_view janela = bytes.substr(0, limite + 1);
  const char* lf = procurar_byte(janela, '\n');
  const std::size_t texto = lf ? static_cast<std::size_t>(lf - bytes.data()) : janela.size();
  const char* cr = procurar_byte(bytes.substr(0, texto), '\r');
  if (cr == nullptr && lf && texto < limite) {
    ficheiro_.tomar(texto + 1);
    return bytes.substr(0, texto + 1);
  }
  if (cr == nullptr && texto >= limite) {
    ficheiro_.tomar(limite);
    return bytes.substr(0, limite);
  }
  if (cr != nullptr && lf && cr == lf - 1) {
    // The CR's place takes the LF.
    ficheiro_.guardados_para_mudar()[texto - 1] = '\n';
    ficheiro_.tomar(texto + 1);
    return bytes.substr(0, texto);
  }
  return ler_pedaco_byte_a_byte(limite);
}

std::optional<std::string_view> LeitorTexto::ler_pedaco_byte_a_byte(std::size_t limite) {
  std::size_t tomados = 0;
  while (tomados < limite) {
    if (ficheiro_.guardados().empty() && !ficheiro_.ler_mais()) break;
    const char c = ficheiro_.guardados().front();
    ficheiro_.tomar(1);
    if (c == '\r') continue;
    pedaco_[tomados++] = c;
    if (c == '\n') break;
  }
  if (tomados == 0) return std::nullopt;
  return std::string_view(pedaco_, tomados);
}

bool LeitorTexto::saltar_linhas_sem(const PedacoProcurado& procurado) {
  const std::size_t limite = std::min(procurado.capacidade, maior_capacidade) - 1;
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
    while (const char* achada = procurar_byte(linhas.substr(seguinte), procurado.ancora)) {
      const auto posicao = static_cast<std::size_t>(achada - linhas.data());
      const std::size_t lf = linhas.find('\n', posicao);
      if (acaba_em(linhas, lf, procurado, limite)) {
        ficheiro_.tomar(inicio_da_linha(linhas, posicao));
        return true;
      }
      seguinte = lf + 1;
    }
    ficheiro_.tomar(linhas.size());
  }
}

}  // namespace quibrel
