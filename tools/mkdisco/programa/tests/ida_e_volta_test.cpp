// A real folder pictured by the real tool, and captures of DIR /S of every
// kind imported by it, then browsed by the real shell.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>

#include "execucao_teste.h"
#include "comum/linhas.h"
#include "processo_teste.h"
#include "disk/mensagens_disco.h"

namespace quibrel::mkdisco {
namespace {

using namespace teste;

// One folder to visit in the shell and what its listing must contain. The tests look for pieces of
// lines, so a date or the padding before a size need not be known.
struct Pasta {
  std::string caminho_dos;
  /// Names its DIR must show, in code page 860.
  std::vector<std::string> entradas;
  // The end of the DIR's count line; the test adds the line break, so nothing may follow it.
  std::string resumo;
};

/// Runs the shell in `pasta` with `guiao` as its input; what it wrote.
std::string correr_shell(const fs::path& pasta, const std::string& guiao) {
  const auto execucao = quibrel::teste::executar(pasta, guiao);
  // EXPECT and not ASSERT: the output is still returned after a bad exit status, and the caller's
  // checks can show it.
  EXPECT_EQ(execucao.fim.estado, 0);
  return execucao.saida;
}

TEST(IdaEVolta, EveryFolderCanBeEnteredAndListed) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  const fs::path saida = pasta.caminho() / "saida";
  // Root can read a folder whatever its mode, so the closed folder is made, and status 1 expected,
  // only for other users.
  const bool root = geteuid() == 0;
  fs::create_directories(origem / "Fotos" / "F\xC3\xA9rias 2023" / "A\xC3\xA7\xC3\xA3o");
  // These two characters are not in code page 860, and each becomes "_": the folder is "__" in the
  // picture. The euro sign of a file below changes likewise.
  fs::create_directories(origem / "\xE6\x97\xA5\xE6\x9C\xAC");
  fs::create_directories(origem / ".git" / "objects");
  fs::create_directory(saida);
  escrever_ficheiro(origem / "LEIA.TXT", "leia-me\n");
  escrever_ficheiro(origem / ".segredo", "x");
  escrever_ficheiro(origem / ".git" / "config", "[core]\n");
  escrever_ficheiro(origem / "Fotos" / "F\xC3\xA9rias 2023" / "praia.jpg", std::string(1234, 'p'));
  escrever_ficheiro(origem / "Fotos" / "F\xC3\xA9rias 2023" / ".miniatura", "m");
  escrever_ficheiro(origem / "Fotos" / "F\xC3\xA9rias 2023" / "A\xC3\xA7\xC3\xA3o" / "\xE2\x82\xACuro.txt", "12");
  escrever_ficheiro(origem / "\xE6\x97\xA5\xE6\x9C\xAC" / "a.txt", "abc");
  // The link is listed with its own size, the 11 characters of its target's text, and not the 8
  // bytes of the file it leads to.
  fs::create_symlink("../LEIA.TXT", origem / "Fotos" / "ligacao");
  if (!root) {
    fs::create_directory(origem / "Fechada");
    escrever_ficheiro(origem / "Fechada" / "dentro", "d");
    fs::permissions(origem / "Fechada", fs::perms::none);
  }

  // Goes through a command line and the built binary, with stderr kept in a file because it is
  // examined apart.
  const int estado = correr_comando(MKDISCO_BIN " --label Teste -o " + entre_plicas(saida) + " " +
                                    entre_plicas(origem) + " 2> " +
                                    entre_plicas(pasta.caminho() / "erros"));
  const std::string erros = ler_ficheiro(pasta.caminho() / "erros");
  EXPECT_EQ(estado, root ? 0 : 1) << erros;
  if (!root) {
    EXPECT_NE(erros.find("Fechada"), std::string::npos);
  }

  std::vector<Pasta> pastas = {
      {"C:\\", {"<DIR>          Fotos", " LEIA.TXT", "<DIR>          __"},
       "1 ficheiro(s)              8 bytes"},
      {"C:\\Fotos", {"<DIR>          .", "<DIR>          ..", "<DIR>          F\x82rias 2023", "11 ligacao"},
       "1 ficheiro(s)             11 bytes"},
      {"C:\\Fotos\\F\x82rias 2023", {"<DIR>          A\x87\x84o", "1.234 praia.jpg"},
       "1 ficheiro(s)          1.234 bytes"},
      {"C:\\Fotos\\F\x82rias 2023\\A\x87\x84o", {" _uro.txt"}, "1 ficheiro(s)              2 bytes"},
      {"C:\\__", {" a.txt"}, "1 ficheiro(s)              3 bytes"},
  };
  if (!root) {
    pastas[0].entradas.push_back("<DIR>          Fechada");
    pastas.push_back({"C:\\Fechada", {"<DIR>          .."}, "0 ficheiro(s)              0 bytes"});
  }

  std::string guiao;
  // Dropping the first two characters leaves a path from the root without its drive, so each CD
  // works from wherever the one before it ended.
  for (const auto& destino : pastas) guiao += "cd " + destino.caminho_dos.substr(2) + "\ndir\n";
  // The lower-case path shows that CD ignores case. The hidden folder is tried last, which lets
  // the checks below tie the refusal to it.
  guiao += "cd \\\ndir /ah\ncd \\fotos\\f\x82rias 2023\ndir /ah\nver\ncd \\.git\nsair\n";
  const std::string ecra = correr_shell(saida, guiao);

  for (const auto& destino : pastas) {
    SCOPED_TRACE(destino.caminho_dos);
    const std::string prompt = destino.caminho_dos + " > ";
    const std::string cabecalho = "Direct\xA2rio de " + destino.caminho_dos + "\n";
    // Input from a script is not echoed, so a listing starts right after the prompt. The prompt
    // with its " > " also keeps C:\Fotos from matching a folder inside it.
    const auto bloco = ecra.find(prompt + "\n O volume na unidade C \x82 Teste\n");
    ASSERT_NE(bloco, std::string::npos);
    const auto inicio = ecra.find(cabecalho, bloco);
    ASSERT_NE(inicio, std::string::npos);
    // The block ends at the next prompt, so an entry of a later folder cannot satisfy a check on
    // this one.
    const std::string listado = ecra.substr(inicio, ecra.find(" > ", inicio) - inicio);
    for (const auto& entrada : destino.entradas) EXPECT_NE(listado.find(entrada), std::string::npos) << entrada;
    EXPECT_NE(listado.find(destino.resumo + "\n"), std::string::npos);
    EXPECT_EQ(listado.find(".segredo"), std::string::npos);
  }

  // The hidden entries, in their own listing only; a hidden folder cannot be entered.
  const auto ocultos = ecra.rfind("C:\\ > \n O volume na unidade C \x82 Teste\n");
  ASSERT_NE(ocultos, std::string::npos);
  // The first mention of "C:\Fotos\" after this listing is the prompt that the next CD brings, and
  // so marks its end.
  const std::string raiz_oculta = ecra.substr(ocultos, ecra.find("C:\\Fotos\\", ocultos) - ocultos);
  EXPECT_NE(raiz_oculta.find("<DIR>          .git\n"), std::string::npos);
  EXPECT_NE(raiz_oculta.find("                 1 .segredo\n"), std::string::npos);
  EXPECT_NE(raiz_oculta.find("1 ficheiro(s)              1 bytes\n"), std::string::npos);
  EXPECT_EQ(raiz_oculta.find("LEIA.TXT"), std::string::npos);
  EXPECT_NE(ecra.find(" .miniatura\n"), std::string::npos);
  // The hidden folder itself is listed, but what it holds must not show in any listing.
  EXPECT_EQ(ecra.find("objects"), std::string::npos);
  // Only the hidden folder, the last one tried, could not be entered.
  const std::string invalido(mensagens::directorio_invalido);
  EXPECT_NE(ecra.find("2023 > " + invalido + "C:\\ > "), std::string::npos);
  // The first and the last place being the same means that the message occurs once.
  EXPECT_EQ(ecra.find(invalido), ecra.rfind(invalido));

  // VER: the information text, then the totals of the whole picture.
  const auto ver = ecra.find("Quibrel: imagem da pasta ");
  ASSERT_NE(ver, std::string::npos);
  // The folder count below is of <DIR> lines: 2 in the root, 3 in Fotos, 3 in the folder under it,
  // 2 in the deepest and 2 in "__" make 12. The closed folder adds its own line in the root and
  // its "." and "..", which gives 15. Hidden entries count for neither total.
  const std::string totais = ecra.substr(ecra.find("Total de ficheiros listados:\n", ver));
  // 5 files: 8 + 11 (the link's own size) + 1234 + 2 + 3 bytes.
  EXPECT_TRUE(totais.starts_with("Total de ficheiros listados:\n"
                                 "               5 ficheiro(s)          1.258 bytes\n"))
      << totais;
  // Every <DIR> line, "." and ".." too, as DIR /S counts them.
  EXPECT_NE(totais.find(root ? "              12 pasta(s) " : "              15 pasta(s) "), std::string::npos)
      << totais;
}

TEST(IdaEVolta, NoNameFakesAHeaderOrTheTotals) {
  const PastaTemporaria pasta;
  const fs::path origem = pasta.caminho() / "origem";
  const fs::path saida = pasta.caminho() / "saida";
  // A file whose entry line's last piece of 80 is the totals line, a
  // folder whose header's second piece of 255 is the header of C:\DOS, and
  // one whose header's last piece of 80 is the totals line, though its
  // entry line's is not.
  const fs::path ficheiro = origem / (std::string(44, 'f') + "Total de ficheiros listados:");
  // The lengths make the cut fall exactly: "Directório de C:\" is 17 bytes in code page 860, and
  // 200, a backslash and 37 more make 255. The second piece of the header of its inner DOS is then
  // "Directório de C:\DOS".
  const fs::path pasta_falsa = origem / std::string(200, 'A') / (std::string(37, 'B') + "Direct\xC3\xB3rio de C:");
  // In the header, 17 bytes and the 63 letters make 80, so the next piece would be the totals
  // line. The folder's entry line has a longer start, which moves the cut elsewhere.
  const std::string totais_falsos = std::string(63, 't') + "Total de ficheiros listados:";
  // With these folders there are 15 <DIR> lines: 3 in the root, 3 in the long folder, 3 in the one
  // inside it, and "." and ".." in each of the two DOS and in the last folder.
  fs::create_directories(origem / "DOS");
  fs::create_directories(pasta_falsa / "DOS");
  fs::create_directories(origem / totais_falsos);
  escrever_ficheiro(origem / totais_falsos / "DENTRO.TXT", "");
  escrever_ficheiro(ficheiro, "");
  // These 4 bytes and the 5 of the false file are the 9 in the totals; the other two files are
  // empty.
  escrever_ficheiro(origem / "DOS" / "REAL.TXT", "real");
  escrever_ficheiro(pasta_falsa / "DOS" / "FALSO.TXT", "falso");

  const Execucao execucao = correr_em_processo({"--label", "Teste", "-o", saida, origem});
  // A changed name is reported but loses no entry, so the run still counts as complete.
  EXPECT_EQ(execucao.estado, completo);
  const auto partido = [](const fs::path& caminho) {
    // A hex escape takes every hex digit that follows it, so the literal is broken after \xA7
    // wherever the next letter is an "a".
    return "o nome de \xC2\xAB" + caminho.string() + "\xC2\xBB tem um peda\xC3\xA7o que o quibrel tomaria por um "
           "cabe\xC3\xA7" "alho de pasta ou pelos totais; na imagem, esse peda\xC3\xA7o come\xC3\xA7" "a por "
           "\xC2\xAB_\xC2\xBB\n";
  };
  // The folder inside the broken one takes its path, and needs no change of its own.
  for (const fs::path& caminho : {ficheiro, pasta_falsa, origem / totais_falsos}) {
    EXPECT_NE(execucao.erros.find(partido(caminho)), std::string::npos) << execucao.erros;
  }
  EXPECT_EQ(execucao.erros.find(partido(pasta_falsa / "DOS")), std::string::npos);

  // The name DIR shows is the one CD takes.
  const std::string mostrado = std::string(63, 't') + "_otal de ficheiros listados:";
  // The folder is entered by the changed name just as DIR prints it, and then the real DOS from
  // the root; the false DOS is never asked for.
  const std::string ecra = correr_shell(saida, "dir\ncd " + mostrado + "\ndir\ncd \\\ncd dos\ndir\nver\nsair\n");
  EXPECT_NE(ecra.find("<DIR>          " + mostrado + "\n"), std::string::npos) << ecra;
  EXPECT_NE(ecra.find("C:\\" + mostrado + " > "), std::string::npos);
  EXPECT_NE(ecra.find(" DENTRO.TXT\n"), std::string::npos);
  EXPECT_EQ(ecra.find(std::string(mensagens::directorio_invalido)), std::string::npos);
  const std::string cabecalho = "Direct\xA2rio de C:\\DOS\n";
  ASSERT_NE(ecra.find(cabecalho), std::string::npos);
  // A second header for C:\DOS would mean that the shell had taken the long folder's piece for
  // one.
  EXPECT_EQ(ecra.find(cabecalho), ecra.rfind(cabecalho)) << ecra;
  EXPECT_NE(ecra.find(" REAL.TXT\n"), std::string::npos);
  // The false folder's file would show here if its block had been read as that of C:\DOS.
  EXPECT_EQ(ecra.find("FALSO.TXT"), std::string::npos);
  // The real totals: the four files and fifteen <DIR> lines.
  EXPECT_NE(ecra.find("Total de ficheiros listados:\n"
                      "               4 ficheiro(s)              9 bytes\n"
                      "              15 pasta(s) "),
            std::string::npos)
      << ecra;
}

// Captures of DIR /S, made from one small tree in each language and then
// spoiled as real captures are spoiled.

/// One entry of a captured folder; names in UTF-8.
struct EntradaCapturada {
  std::string nome;
  bool pasta = false;
  // Stays 0 for a folder, so sizes can be added up over all entries without a test.
  std::uint64_t tamanho = 0;
};

struct PastaCapturada {
  /// "C:\\Dados", in UTF-8.
  std::string caminho;
  /// In the capture's order, "." and ".." included.
  std::vector<EntradaCapturada> entradas;
};

using Arvore = std::vector<PastaCapturada>;

EntradaCapturada pasta(std::string nome) { return {std::move(nome), true, 0}; }
EntradaCapturada ficheiro(std::string nome, std::uint64_t tamanho) { return {std::move(nome), false, tamanho}; }

/// The tree every capture is of; `raiz` its first folder.
Arvore arvore(const std::string& raiz, const std::string& nome_de_a = "acta.txt", const std::string& nome_de_c = "Capas") {
  // The numbers that several cases rely on come from this tree: 4 files with 1234 + 2,048,000 +
  // 1,048,576 + 7 = 3,097,817 bytes, and 4 + 3 + 2 + 2 = 11 <DIR> lines in four folders. The first
  // folder has "." and ".." too, as it is not a drive's root.
  return {
      {raiz, {pasta("."), pasta(".."), pasta("Fotos"), pasta("M\xC3\xBAsica"), ficheiro(nome_de_a, 1234),
              ficheiro("relat\xC3\xB3rio 2023.doc", 2'048'000)}},
      {raiz + "\\Fotos", {pasta("."), pasta(".."), pasta(nome_de_c), ficheiro("praia.jpg", 1'048'576)}},
      {raiz + "\\Fotos\\" + nome_de_c, {pasta("."), pasta(".."), ficheiro("1.jpg", 7)}},
      {raiz + "\\M\xC3\xBAsica", {pasta("."), pasta("..")}},
  };
}

/// How a DIR of one language writes its lines.
struct Lingua {
  // Becomes the name of the test case, and takes no part in the capture.
  const char* nome;
  std::string volume;
  /// After the drive's letter.
  std::string tem_rotulo;
  std::string serie;
  // Everything before the path, the blanks at both ends included; the texts are joined as they
  // stand.
  std::string cabecalho;
  std::string marca_de_pasta = "<DIR>";
  std::string data = "01/02/2020  10:00";
  std::string milhares = ".";
  std::string ficheiros;
  std::string pastas;
  std::string bytes = "bytes";
  std::string livres;
  std::string totais;
};

// The date is the same day in every language, 1 February 2020, written here with the month first
// and in twelve hours. The values are given by position, so a new field of Lingua must be added to
// each of these.
const Lingua ingles{"ingles", " Volume in drive ", " is ", " Volume Serial Number is ", " Directory of ", "<DIR>",
                    "02/01/2020  10:00 AM", ",", "File(s)", "Dir(s)", "bytes", "free", "     Total Files Listed:"};
const Lingua portugues{"portugues", " O volume na unidade ", " \xC3\xA9 ", " O n\xC3\xBAmero de s\xC3\xA9rie do volume \xC3\xA9 ",
                       " Direct\xC3\xB3rio de ", "<DIR>", "01/02/2020  10:00", ".", "ficheiro(s)", "pasta(s)",
                       "bytes", "livres", "     Total de ficheiros listados:"};
const Lingua brasileiro{"brasileiro", " O volume na unidade ", " \xC3\xA9 ", " O N\xC3\xBAmero de S\xC3\xA9rie do Volume \xC3\xA9 ",
                        " Pasta de ", "<DIR>", "01/02/2020  10:00", ".", "arquivo(s)", "pasta(s)", "bytes",
                        "dispon\xC3\xADveis", "     Total de Arquivos na Lista:"};
const Lingua espanhol{"espanhol", " El volumen de la unidad ", " es ", " El n\xC3\xBAmero de serie del volumen es: ",
                      " Directorio de ", "<DIR>", "01/02/2020  10:00", ".", "archivos", "dirs", "bytes", "libres",
                      "     Total de archivos listados:"};
// Differs from the others in its folder mark and in parting thousands with a no-break space, which
// is two bytes in UTF-8.
const Lingua frances{"frances", " Le volume dans le lecteur ", " s'appelle ", " Le num\xC3\xA9ro de s\xC3\xA9rie du volume est ",
                     " R\xC3\xA9pertoire de ", "<REP>", "01/02/2020  10:00", "\xC2\xA0", "fichier(s)", "R\xC3\xA9p(s)",
                     "octets", "libres", "     Total des fichiers list\xC3\xA9s :"};
// The commas belong to the words for files and folders, and the date has points instead of
// slashes.
const Lingua alemao{"alemao", " Volume in Laufwerk ", ": ist ", " Volumeseriennummer: ", " Verzeichnis von ", "<DIR>",
                    "01.02.2020  10:00", ".", "Datei(en),", "Verzeichnis(se),", "Bytes", "frei",
                    "     Anzahl der angezeigten Dateien:"};
const Lingua italiano{"italiano", " Il volume nell'unit\xC3\xA0 ", " \xC3\xA8 ", " Numero di serie del volume: ",
                      " Directory di ", "<DIR>", "01/02/2020  10:00", ".", "File", "Directory", "byte",
                      "disponibili", "     File totali elencati:"};

std::string com_separador(std::uint64_t valor, const std::string& separador) {
  std::string texto = com_milhares(valor);
  std::string resultado;
  // com_milhares parts with points, and each is replaced by the language's separator, which may be
  // several bytes: 1234 in French is "1", two bytes and "234".
  for (const char c : texto) resultado += c == '.' ? separador : std::string(1, c);
  return resultado;
}

std::string a_direita(const std::string& texto, std::size_t largura) {
  // The width is counted in bytes, so a separator of several bytes takes some of the padding. Text
  // that fills its column or passes it still gets one blank, which keeps it apart from what
  // precedes it.
  return std::string(texto.size() < largura ? largura - texto.size() : 1, ' ') + texto;
}

/// The lines, with CR LF.
std::string em_linhas(const std::vector<std::string>& linhas) {
  std::string texto;
  for (const auto& linha : linhas) texto += linha + "\r\n";
  return texto;
}

/// What DIR /S of that language printed for `pastas`, in UTF-8. `livres`
/// the free bytes; `pastas_ditas` the folders its totals say, when they
/// lie.
std::string capturar(const Lingua& lingua, const Arvore& pastas, std::optional<std::uint64_t> pastas_ditas = {}) {
  // The drive is the first letter of the first path, so a tree on D: gives a volume line for D:.
  const char unidade = pastas.front().caminho[0];
  std::vector<std::string> linhas = {lingua.volume + unidade + lingua.tem_rotulo + "ARQUIVO",
                                     lingua.serie + "1A2B-3C4D", ""};
  std::uint64_t ficheiros = 0, bytes = 0, marcas = 0;
  for (const auto& p : pastas) {
    linhas.push_back(lingua.cabecalho + p.caminho);
    linhas.push_back("");
    std::uint64_t no_bloco = 0, bytes_do_bloco = 0;
    for (const auto& e : p.entradas) {
      if (e.pasta) {
        linhas.push_back(lingua.data + "    " + a_direita(lingua.marca_de_pasta, 5) + "          " + e.nome);
        // "." and ".." are entries of the tree and are counted here as well, as DIR /S does.
        ++marcas;
      } else {
        linhas.push_back(lingua.data + a_direita(com_separador(e.tamanho, lingua.milhares), 18) + " " + e.nome);
        ++no_bloco;
        bytes_do_bloco += e.tamanho;
      }
    }
    linhas.push_back(a_direita(std::to_string(no_bloco), 16) + " " + lingua.ficheiros + " " +
                     a_direita(com_separador(bytes_do_bloco, lingua.milhares), 14) + " " + lingua.bytes);
    linhas.push_back("");
    ficheiros += no_bloco;
    bytes += bytes_do_bloco;
  }
  linhas.push_back(lingua.totais);
  linhas.push_back(a_direita(std::to_string(ficheiros), 16) + " " + lingua.ficheiros + " " +
                   a_direita(com_separador(bytes, lingua.milhares), 14) + " " + lingua.bytes);
  // Only this count can be made to lie; files and bytes are what was printed above. The free bytes
  // are the same number that Captura expects by default.
  linhas.push_back(a_direita(std::to_string(pastas_ditas.value_or(marcas)), 16) + " " + lingua.pastas + " " +
                   a_direita(com_separador(1'234'567'890, lingua.milhares), 15) + " " + lingua.bytes + " " +
                   lingua.livres);
  return em_linhas(linhas);
}

std::string em_cp860(std::string_view texto) { return codificar(texto, "IBM860"); }

/// The picture `pastas` must give: the folders above a first one whose
/// header does not fit the fifth line come first, each holding the next.
Arvore com_antepassados(Arvore pastas) {
  const std::string primeiro = pastas.front().caminho;
  // Measured in code page 860, where an accented letter is one byte as on the fifth line itself.
  // "C:\Dados" is far below the limit and comes back unchanged.
  if (cabecalho(em_cp860(primeiro)).size() <= 80) return pastas;
  Arvore acima;
  // The walk starts at the drive's root. For the deep case it makes C:\, C:\Users, C:\Users\Ana
  // Maria Silva and its Documents, and stops there: the last name is an entry of Documents, and
  // its own block is already first in the tree.
  std::string caminho = primeiro.substr(0, 3);
  for (std::size_t inicio = 3; inicio < primeiro.size();) {
    // For the last name find gives npos, which min turns into the path's length; the step past it
    // then ends the loop.
    const auto fim = std::min(primeiro.find('\\', inicio), primeiro.size());
    PastaCapturada p{caminho, {}};
    // A drive's root has no "." and ".." lines, while every folder below it has.
    if (caminho.size() > 3) p.entradas = {pasta("."), pasta("..")};
    p.entradas.push_back(pasta(primeiro.substr(inicio, fim - inicio)));
    acima.push_back(p);
    caminho = caminho_dentro(caminho, primeiro.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  pastas.insert(pastas.begin(), acima.begin(), acima.end());
  return pastas;
}

struct Captura {
  std::string nome;
  // The file's content exactly as it is written, in whatever encoding and with whatever line ends
  // the case is about.
  std::string bytes;
  /// The folders the picture must hold, in the capture's order.
  Arvore esperada;
  int estado = completo;
  /// Said on stderr; nothing at all when empty.
  std::string dito;
  // What DIR must show, which is not always what the capture said: one without volume lines gets
  // another label.
  std::string rotulo = "ARQUIVO";
  bool com_serie = true;
  /// A cut capture lost the line that said them.
  std::uint64_t livres = 1'234'567'890;
  // Found by gtest through the argument's type; a failure then shows the case's name instead of
  // the whole capture.
  friend void PrintTo(const Captura& captura, std::ostream* saida) { *saida << captura.nome; }
};

std::vector<Captura> capturas() {
  const std::string mes_primeiro = "leram-se com o m\xC3\xAAs primeiro";
  const Arvore dados = arvore("C:\\Dados");
  std::vector<Captura> casos;
  for (const Lingua* lingua : {&ingles, &portugues, &brasileiro, &espanhol, &frances, &alemao, &italiano}) {
    // English in twelve hours may be American or not: the order is said.
    casos.push_back({lingua->nome, capturar(*lingua, dados), dados, completo, lingua == &ingles ? mes_primeiro : ""});
  }
  // The cases that spoil a capture start from this one, so the offsets and line numbers below are
  // those of the English text.
  const std::string inglesa = capturar(ingles, dados);
  // Later French Windows part thousands with a narrow no-break space.
  Lingua frances_estreito = frances;
  frances_estreito.milhares = "\xE2\x80\xAF";
  casos.push_back({"frances estreito", capturar(frances_estreito, dados), dados, completo, ""});
  // Or with a plain blank, where the OEM code page had no other.
  Lingua frances_com_brancos = frances;
  frances_com_brancos.milhares = " ";
  casos.push_back({"frances com brancos", capturar(frances_com_brancos, dados), dados, completo, ""});

  // This path has 75 characters, and the 14 of "Directório de " make a header of 89, past the 80
  // that fit.
  const Arvore funda = arvore("C:\\Users\\Ana Maria Silva\\Documents\\Relatorios de conta dos anos 2023 e 2024");
  casos.push_back({"pasta funda", capturar(ingles, funda), com_antepassados(funda), completo,
                   "a imagem come\xC3\xA7" "a em C:\\"});

  // Cut inside the last line, the ".." of the last folder: it must not read as ".".
  Arvore sem_ponto_ponto = dados;
  // The last folder holds only "." and "..", so this removes the entry whose line is cut.
  sem_ponto_ponto.back().entradas.pop_back();
  const std::string cortada = inglesa.substr(0, inglesa.find("<DIR>          ..\r\n               0 File") + 16);
  casos.push_back({"cortada", cortada, sem_ponto_ponto, com_entradas_por_ler, "acaba a meio da linha 32",
                   "ARQUIVO", true, 0});
  // Every block is whole here and all entries are expected, but the status still reports an
  // incomplete capture, and the free bytes are shown as 0.
  casos.push_back({"sem totais", inglesa.substr(0, inglesa.find("     Total")), dados, com_entradas_por_ler,
                   "sem os totais", "ARQUIVO", true, 0});

  // The capture says 3 folders where 11 lines were read. The picture keeps its own count, and the
  // difference is told without changing the status.
  casos.push_back({"totais errados", capturar(ingles, dados, 3), dados, completo,
                   "dizem 4 ficheiro(s), 3.097.817 bytes, 3 pasta(s); a imagem tem os que se leram: 4 ficheiro(s), "
                   "3.097.817 bytes, 11 pasta(s)"});
  // One capture has 37 lines; a blank, the command and another blank bring the second one's volume
  // lines to 41 and 42, and its first header to 44. The tree must appear once all the same.
  casos.push_back({"repetida", inglesa + "\r\nC:\\Dados>dir /s\r\n\r\n" + inglesa, dados, com_entradas_por_ler,
                   "o bloco da linha 44 de"});
  // The tree has four folders, so four blocks belong to D:. Only the first drive goes into the
  // picture.
  casos.push_back({"duas unidades", inglesa + capturar(ingles, arvore("D:\\Copia")), dados, com_entradas_por_ler,
                   "4 bloco(s) da unidade D: ficam de fora"});

  // Code page 860 holds "ã" and "Ã" where 850 holds what 860 has not.
  const Arvore acentos = arvore("C:\\Dados", "CORA\xC3\x87\xC3\x83O.TXT", "Can\xC3\xA7\xC3\xB5" "es");
  casos.push_back({"860", em_cp860(capturar(portugues, acentos)), acentos, completo,
                   "lida na p\xC3\xA1gina de c\xC3\xB3" "digo 860"});
  casos.push_back({"850", codificar(capturar(portugues, acentos), "IBM850"), acentos, completo,
                   "lida na p\xC3\xA1gina de c\xC3\xB3" "digo 850"});
  // Without a byte order mark the encoding must be told from the bytes themselves; the expected
  // result is that of the plain English capture.
  casos.push_back({"UTF-16 sem marca", codificar(inglesa, "UTF-16LE"), dados, completo, mes_primeiro});
  std::string so_cr = inglesa;
  // Leaves a lone CR at the end of each line, and the lines must still be told apart.
  std::erase(so_cr, '\n');
  casos.push_back({"so CR", so_cr, dados, completo, mes_primeiro});
  // Starting at the first header drops the label and the serial number together, so a stand-by
  // label and no serial line are expected in the listing.
  Captura aparada{"sem volume", inglesa.substr(inglesa.find(" Directory")), dados, completo,
                  "n\xC3\xA3o tem as linhas do volume"};
  aparada.rotulo = "CAPTURA";
  aparada.com_serie = false;
  casos.push_back(aparada);
  // Replaces the first line, up to its line break, with one that names a network share in place of
  // a drive letter. The label is still read, and the serial number on the next line stays.
  Captura de_rede{"de rede", "\r\n Volume in drive \\\\servidor\\dados is ARQUIVO\r\n" + inglesa.substr(inglesa.find('\n') + 1),
                  dados, completo, "o volume de uma pasta de rede"};
  casos.push_back(de_rede);
  return casos;
}

class IdaEVoltaDaCaptura : public testing::TestWithParam<Captura> {};

TEST_P(IdaEVoltaDaCaptura, EveryFolderIsEnteredAndListedAndTheTotalsAreTrue) {
  // What both orders, 02/01 in English and 01/02 in the others, must be read as.
  const Data data{2020, 2, 1, 10, 0};
  const Captura& caso = GetParam();
  const PastaTemporaria pasta;
  escrever_ficheiro(pasta.caminho() / "captura.txt", caso.bytes);
  const Execucao execucao =
      correr_em_processo({"--import", "-o", pasta.caminho() / "saida", pasta.caminho() / "captura.txt"});
  EXPECT_EQ(execucao.estado, caso.estado) << execucao.erros;
  // The last line says the output folder was made, once it holds the files.
  const std::size_t ultima = execucao.erros.rfind('\n', execucao.erros.size() - 2) + 1;
  EXPECT_TRUE(execucao.erros.substr(ultima).starts_with("quibrel-mkdisco: criada a pasta")) << execucao.erros;
  // Leaves what the import itself said. When the closing line is the only one, rfind gives npos,
  // and adding 1 wraps to 0, so this is empty.
  const std::string erros = execucao.erros.substr(0, ultima);
  if (caso.dito.empty()) {
    // A capture that needs no remark must give none, so any new message fails the ordinary cases.
    EXPECT_EQ(erros, "");
  } else {
    EXPECT_NE(erros.find(caso.dito), std::string::npos) << erros;
  }

  // Every folder entered by its path and listed; then the totals.
  std::string guiao;
  // Without its "C:\" the path is put after a backslash; for the root nothing is left, and "cd \"
  // remains. The shell takes its input in code page 860.
  for (const auto& p : caso.esperada) guiao += "cd \\" + em_cp860(p.caminho.substr(3)) + "\ndir\n";
  const std::string ecra = correr_shell(pasta.caminho() / "saida", guiao + "ver\nsair\n");
  EXPECT_EQ(ecra.find(std::string(mensagens::directorio_invalido)), std::string::npos) << ecra;
  // The head of each listing. Without a serial number its text goes but the line breaks stay,
  // which leaves two blank lines under the label.
  const std::string volume =
      "\n O volume na unidade C \x82 " + caso.rotulo + "\n" +
      (caso.com_serie ? " O n\xA3mero de s\x82rie do volume \x82 1A2B-3C4D" : "") + "\n\n";
  // The session starts at the first folder.
  EXPECT_NE(ecra.find("\n" + em_cp860(caso.esperada.front().caminho) + " > "), std::string::npos) << ecra;
  std::uint64_t ficheiros = 0, bytes = 0, marcas = 0;
  for (const auto& p : caso.esperada) {
    const std::string caminho = em_cp860(p.caminho);
    std::string bloco = cabecalho(caminho) + "\n\n";
    std::uint64_t no_bloco = 0, bytes_do_bloco = 0;
    for (const auto& e : p.entradas) {
      const std::string nome = em_cp860(e.nome);
      bloco += (e.pasta ? linha_de_pasta(data, nome) : linha_de_ficheiro(data, e.tamanho, nome)) + "\n";
      // A bool adds 0 or 1, so each entry counts once, either as a folder here or as a file on the
      // next line.
      marcas += e.pasta;
      no_bloco += !e.pasta;
      bytes_do_bloco += e.tamanho;
    }
    bloco += linha_de_resumo(no_bloco, bytes_do_bloco) + "\n\n";
    ficheiros += no_bloco;
    bytes += bytes_do_bloco;
    // The match runs from one prompt to the next, so a line missing, added or out of order within
    // the listing fails it.
    EXPECT_NE(ecra.find(caminho + " > " + volume + bloco + caminho + " > "), std::string::npos)
        << caminho << " em\n" << ecra;
  }
  // These sums come from the expected tree and not from the capture's text, so the case with false
  // totals must show 11 folders here.
  EXPECT_NE(ecra.find("Total de ficheiros listados:\n" + linha_de_resumo(ficheiros, bytes) + "\n" +
                      linha_de_pastas(marcas, caso.livres) + "\n"),
            std::string::npos)
      << ecra;
}

INSTANTIATE_TEST_SUITE_P(Capturas, IdaEVoltaDaCaptura, testing::ValuesIn(capturas()),
                         [](const testing::TestParamInfo<Captura>& info) {
                           std::string nome;
                           // gtest takes only letters, digits and "_" in these names, so "so CR"
                           // becomes "so_CR"; two cases must not end up alike. The cast is there
                           // because isalnum is undefined for negative values, which a char above
                           // 0x7F can have.
                           for (const char c : info.param.nome) nome += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return nome;
                         });

}  // namespace
}  // namespace quibrel::mkdisco
