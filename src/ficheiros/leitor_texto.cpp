#include "ficheiros/leitor_texto.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ficheiros/procura_de_bytes.h"

namespace quibrel {

namespace {

constexpr char ctrl_z = '\x1a';

/// Where the line that holds `posicao` starts within `texto`: just after the
/// last LF before it, or at the start.
std::size_t inicio_da_linha(std::string_view texto, std::size_t posicao) {
  const std::size_t lf = bytes::ultimo(texto.substr(0, posicao), '\n');
  return lf == bytes::nenhum ? 0 : lf + 1;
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

/// What the bytes `distancia` after an anchor tell without a search.
struct Atalho {
  /// The line goes on past where the piece's LF would stand, with no CR
  /// or Ctrl-Z on the way: this anchor is not the piece's.
  bool outra_ancora = false;
  /// Or the line's LF stands just there (after a CR or not); else `nenhum`,
  /// and the line must be looked at the long way.
  std::size_t lf = bytes::nenhum;
};

// Most lines that hold an anchor are headers of another length: one byte,
// where the piece's LF would stand, rules them out, and a line of the same
// length has its LF found there, not by a search that stops at a different
// place on every line.
Atalho pelo_atalho(std::string_view linhas, std::size_t posicao, std::size_t distancia) {
  const std::size_t fim = posicao + distancia;
  if (linhas[posicao] == ctrl_z || fim + 1 >= linhas.size()) return {};
  if (bytes::algum_nos_ultimos(linhas.substr(0, fim), distancia - 1, '\n', '\r', ctrl_z)) return {};
  const char c = linhas[fim];
  if (c == '\n') return {false, fim};
  if (c == '\r') return linhas[fim + 1] == '\n' ? Atalho{false, fim + 1} : Atalho{};
  return c == ctrl_z ? Atalho{} : Atalho{true};
}

}  // namespace

LeitorTexto::LeitorTexto(std::unique_ptr<FonteBytes> fonte)
    : ficheiro_(std::move(fonte), tamanho_da_memoria) {}

bool LeitorTexto::ler_pedaco(std::string& linha, std::size_t capacidade) {
  const auto pedaco = ler_pedaco(capacidade);
  if (pedaco) linha.assign(*pedaco);
  return pedaco.has_value();
}

// The usual piece is held whole, with no CR or only the one of a CR LF end,
// and is seen where it stands; any other goes byte by byte, and so does a
// piece that a Ctrl-Z cuts short. Ctrl-Z is looked for in the same pass as
// the line's end, so that no byte is looked at twice.
std::optional<std::string_view> LeitorTexto::ler_pedaco(std::size_t capacidade) {
  const std::size_t limite = std::min(capacidade, maior_capacidade) - 1;
  const std::string_view guardados = ficheiro_.guardados();
  // One byte past the limit, where the LF of a CR LF end may stand.
  const std::string_view janela = guardados.substr(0, limite + 1);
  const std::size_t fim = bytes::primeiro(janela, '\n', '\r', ctrl_z);
  if (fim == bytes::nenhum ? janela.size() > limite : fim >= limite) {
    // Its first `limite` bytes hold none of the three.
    ficheiro_.tomar(limite);
    return guardados.substr(0, limite);
  }
  if (fim != bytes::nenhum && guardados[fim] == '\n') {
    ficheiro_.tomar(fim + 1);
    return guardados.substr(0, fim + 1);
  }
  if (fim != bytes::nenhum && guardados[fim] == '\r' && fim + 1 < guardados.size() && guardados[fim + 1] == '\n') {
    // The CR's place takes the LF.
    ficheiro_.guardados_para_mudar()[fim] = '\n';
    ficheiro_.tomar(fim + 2);
    return guardados.substr(0, fim + 1);
  }
  return ler_pedaco_byte_a_byte(limite);
}

std::optional<std::string_view> LeitorTexto::ler_pedaco_byte_a_byte(std::size_t limite) {
  std::size_t tomados = 0;
  while (tomados < limite) {
    if (ficheiro_.guardados().empty() && !ficheiro_.ler_mais()) break;
    const char c = ficheiro_.guardados().front();
    if (c == ctrl_z) {
      ficheiro_.acabar_em(0);
      break;
    }
    ficheiro_.tomar(1);
    if (c == '\r') continue;
    pedaco_[tomados++] = c;
    if (c == '\n') break;
  }
  if (tomados == 0) return std::nullopt;
  return std::string_view(pedaco_, tomados);
}

// One pass over the held bytes: each line, once its LF is seen, is moved
// down over the bytes already taken, its CRs left out.
std::string_view LeitorTexto::ler_pedacos_cheios(std::size_t capacidade) {
  const std::size_t limite = std::min(capacidade, maior_capacidade) - 1;
  const std::string_view guardados = ficheiro_.guardados();
  char* destino = ficheiro_.guardados_para_mudar();
  std::size_t escritos = 0;
  std::size_t linha = 0;
  std::size_t crs = 0;
  std::size_t ultimo_cr = 0;
  bytes::Ocorrencias ocorrencias(guardados, '\n', '\r', ctrl_z);
  for (std::size_t posicao; (posicao = ocorrencias.seguinte()) != bytes::nenhum;) {
    const char c = guardados[posicao];
    if (c == '\r') {
      ++crs;
      ultimo_cr = posicao;
      continue;
    }
    if (c == ctrl_z) {
      // The file ends here, within the line.
      ficheiro_.acabar_em(posicao);
      break;
    }
    const std::size_t texto = posicao - linha - crs;
    // Its last piece would hold just the LF, which reads as an empty line:
    // an empty line, or one cut into whole pieces.
    if (texto % limite == 0) break;
    if (crs == 0 || (crs == 1 && ultimo_cr + 1 == posicao)) {
      if (escritos != linha) std::memmove(destino + escritos, destino + linha, texto);
    } else {
      std::size_t escrito = escritos;
      for (std::size_t i = linha; i < posicao; ++i) {
        if (guardados[i] != '\r') destino[escrito++] = guardados[i];
      }
    }
    destino[escritos + texto] = '\n';
    escritos += texto + 1;
    linha = posicao + 1;
    crs = 0;
  }
  ficheiro_.tomar(linha);
  return {destino, escritos};
}

void LeitorTexto::saltar_linhas_sem_bytes(char a, char b, std::size_t capacidade) {
  const std::size_t limite = std::min(capacidade, maior_capacidade) - 1;
  // A line held only in part when the held bytes ran out: how much of it was
  // looked at already, and its CRs, so that a long line that comes in small
  // reads is looked at once, not again after every read.
  std::size_t visto = 0;
  std::size_t crs = 0;
  for (;;) {
    const std::string_view guardados = ficheiro_.guardados();
    // The usual lines go in stretches; from the last whole line of those
    // on, each line is measured as its pieces would be, without its CRs.
    std::size_t depois = 0;
    if (visto == 0) {
      const std::size_t curtas = bytes::trecho_de_linhas_curtas(guardados, a, b, ctrl_z);
      depois = curtas == 0 ? 0 : inicio_da_linha(guardados, curtas);
    }
    const std::string_view resto = guardados.substr(depois);
    std::size_t inicio = 0;
    bool parou = false;
    bool acabou_a_parcial = false;
    bytes::Ocorrencias ocorrencias(resto.substr(visto), '\n', '\r', a, b, ctrl_z);
    for (std::size_t achada; (achada = ocorrencias.seguinte()) != bytes::nenhum;) {
      const std::size_t posicao = visto + achada;
      const char c = resto[posicao];
      if (c == '\n') {
        if ((posicao - inicio - crs) % limite == 0) {
          parou = true;
          break;
        }
        inicio = posicao + 1;
        crs = 0;
        // Past the line held in part: the stretches again.
        if (visto > 0) {
          acabou_a_parcial = true;
          break;
        }
      } else if (c == '\r' && c != a && c != b) {
        ++crs;
      } else {
        parou = true;
        break;
      }
    }
    ficheiro_.tomar(depois + inicio);
    if (parou) return;
    if (acabou_a_parcial) {
      visto = 0;
      continue;
    }
    visto = resto.size() - inicio;
    if (!ficheiro_.ler_mais()) return;
  }
}

bool LeitorTexto::saltar_linhas_sem(const PedacoProcurado& procurado) {
  // The held bytes of a line longer than what was read so far: looked at
  // once, not again after each read.
  std::size_t sem_lf = 0;
  bool ancora_na_parcial = false;
  for (;;) {
    const std::string_view guardados = ficheiro_.guardados();
    const std::size_t ultimo_lf = bytes::ultimo(guardados.substr(sem_lf), '\n');
    if (ultimo_lf == bytes::nenhum) {
      // The line held so far cannot end in the piece when the rest of it
      // holds no anchor either: a source that knows may pass over it.
      ancora_na_parcial = ancora_na_parcial || bytes::primeiro(guardados.substr(sem_lf), procurado.ancora, ctrl_z) != bytes::nenhum;
      sem_lf = guardados.size();
      if (!ancora_na_parcial && ficheiro_.passar_linhas_sem(procurado.ancora, ctrl_z)) {
        sem_lf = 0;
        continue;
      }
      if (ficheiro_.ler_mais()) continue;
      // The last line, without LF, or a line longer than the memory.
      return !guardados.empty();
    }
    const std::size_t inteiras = sem_lf + ultimo_lf + 1;
    sem_lf = 0;
    ancora_na_parcial = false;
    if (procurar_nas_linhas(guardados.substr(0, inteiras), procurado)) return true;
  }
}

bool LeitorTexto::procurar_nas_linhas(std::string_view linhas, const PedacoProcurado& procurado) {
  const std::size_t limite = std::min(procurado.capacidade, maior_capacidade) - 1;
  // From the piece's first anchor to its LF, in bytes of text.
  const std::size_t distancia = procurado.pedaco.size() - 1 - procurado.pedaco.find(procurado.ancora);
  // A line that ends in the piece and is read as it stands holds its anchor
  // and, where the piece's last byte must stand, a byte `dobrar` takes to it:
  // the search for the two together stops only at headers that end with
  // that byte there, and at every byte not read as it stands (Ctrl-Z, a CR
  // with no LF after it).
  const bytes::Par par(procurado.ancora, procurado.pedaco[procurado.pedaco.size() - 2], distancia - 1);
  std::size_t seguinte = 0;
  for (std::size_t achada; (achada = bytes::primeiro_par(linhas.substr(seguinte), par)) != bytes::nenhum;) {
    const std::size_t posicao = seguinte + achada;
    if (linhas[posicao] == procurado.ancora) {
      const Atalho atalho = pelo_atalho(linhas, posicao, distancia);
      if (atalho.outra_ancora) {
        seguinte = posicao + 1;
        continue;
      }
      if (atalho.lf != bytes::nenhum) {
        if (acaba_em(linhas, atalho.lf, procurado, limite)) {
          ficheiro_.tomar(inicio_da_linha(linhas, posicao));
          return true;
        }
        seguinte = atalho.lf + 1;
        continue;
      }
    }
    // The line the long way: from the byte found to its end for Ctrl-Z,
    // then back from its LF.
    const std::size_t lf = posicao + bytes::primeiro(linhas.substr(posicao), '\n', ctrl_z);
    if (linhas[lf] == ctrl_z) {
      // The file ends within this line, which is then its last.
      ficheiro_.acabar_em(lf);
      ficheiro_.tomar(inicio_da_linha(linhas, lf));
      return false;
    }
    if (acaba_em(linhas, lf, procurado, limite)) {
      ficheiro_.tomar(inicio_da_linha(linhas, posicao));
      return true;
    }
    seguinte = lf + 1;
  }
  ficheiro_.tomar(linhas.size());
  return false;
}

}  // namespace quibrel
