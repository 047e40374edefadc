#pragma once

// The lines of a captured DIR /S, as DOS and Windows wrote them in English,
// Portuguese (Portugal, Brazil), Spanish, French, German and Italian: what
// each line is, and the data it carries, so that a capture is written again
// in one layout and language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "comum/linhas.h"

namespace quibrel::mkdisco {

/// " Volume in drive C is X", " O volume na unidade C não tem nome.".
struct LinhaDeVolume {
  /// 0 for a network share (\\servidor\pasta), which has no letter.
  char unidade = 'C';
  /// Empty for a volume without a label.
  std::string rotulo;
};

/// " Volume Serial Number is 1A2B-3C4D".
struct LinhaDeSerie {
  std::uint32_t serie = 0;
};

/// " Directory of C:\DOS", " Pasta de C:\DOS", " Verzeichnis von C:\DOS"...
struct LinhaDeCabecalho {
  std::string path;
  /// Known by its words; otherwise only by its shape (words, then a drive's
  /// path), which is a header only where a header can stand.
  bool pelas_palavras = true;
};

/// Which of a date's first two numbers is the day.
enum class OrdemDaData {
  /// Line by line: the month first with a twelve-hour time, as American
  /// DOS and Windows wrote them, else the day; the other way when only that
  /// gives a date.
  pela_hora,
  dia_primeiro,
  mes_primeiro,
};

/// What is known of the whole capture before its lines are read.
struct FormaDaCaptura {
  OrdemDaData ordem = OrdemDaData::pela_hora;
  /// "dir /x": a column of short names (blank for a name that is one)
  /// between the size and the name.
  bool nomes_curtos = false;
  /// "dir /q": a column of owners there.
  bool donos = false;
};

/// A folder or a file, in the columns of Windows (the date first) or of
/// DOS (the name first, in 8.3 columns, then maybe the long name), and what
/// its columns tell of the whole capture.
struct LinhaDeEntradaLida : LinhaDeEntrada {
  /// The order its date can only be read in: a number above 12.
  std::optional<OrdemDaData> ordem_provada;
  /// Its day and month could be read either way round, and differ.
  bool data_ambigua = false;
  bool doze_horas = false;
  bool do_dos = false;
  /// In Windows' columns, what stood between the size and the name: a
  /// short name of "dir /x" ("PROGRA~1"), or an owner of "dir /q".
  bool nome_curto_visto = false;
  bool dono_visto = false;
};

/// The longest name Windows gives a file or a folder.
inline constexpr std::size_t maximo_do_nome = 255;

/// "1 File(s) 1,234 bytes": a block's summary, or the totals' files line.
struct LinhaDeResumo {
  std::uint64_t ficheiros = 0;
  std::uint64_t bytes = 0;
};

/// "0 Dir(s) 10,000 bytes free", "1.234 bytes livres", ...
struct LinhaDeBytesLivres {
  std::uint64_t bytes_livres = 0;
  /// The folders counted before it, when the line says.
  std::optional<std::uint64_t> pastas;
};

/// "Total Files Listed:", "Total de Arquivos na Lista:", ...
struct LinhaDosTotais {};

/// The head of PowerShell's Get-ChildItem: "Mode  LastWriteTime  Length Name".
struct LinhaDoPowerShell {};

/// Blanks only.
struct LinhaEmBranco {};

/// None of the above.
struct OutraLinha {};

using LinhaDaCaptura = std::variant<LinhaDeVolume, LinhaDeSerie, LinhaDeCabecalho, LinhaDeEntradaLida,
                                    LinhaDeResumo, LinhaDeBytesLivres, LinhaDosTotais, LinhaDoPowerShell,
                                    LinhaEmBranco, OutraLinha>;

/// What the captured `linha` (code page 860, without its line end) is,
/// its dates read in the order `forma` gives.
LinhaDaCaptura ler_linha_da_captura(std::string_view linha, const FormaDaCaptura& forma = {});

/// "File Not Found", as DIR says it finds nothing to list, in any language.
bool nada_encontrado(std::string_view linha);

/// The languages whose DIR words are known.
enum class Lingua { portugues, ingles, espanhol, frances, alemao, italiano };

/// The language a header, volume, totals or summary line is written in.
std::optional<Lingua> lingua_da_linha(std::string_view linha);

}  // namespace quibrel::mkdisco
