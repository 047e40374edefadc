// The lines of a listing, as a Portuguese DIR writes them.

#include "comum/linhas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <vector>

#include "execucao_teste.h"

namespace quibrel::mkdisco {
namespace {

using teste::DestinoEmMemoria;
using teste::hora_local;

TEST(Linhas, ThousandsAreSeparatedByDots) {
  const std::pair<std::uint64_t, const char*> casos[] = {
      {0, "0"}, {999, "999"}, {1000, "1.000"}, {47845, "47.845"}, {1234567, "1.234.567"},
      {18446744073709551615ULL, "18.446.744.073.709.551.615"}};
  for (const auto& [valor, esperado] : casos) EXPECT_EQ(com_milhares(valor), esperado) << valor;
}

TEST(Linhas, DatesInLocalTime) {
  EXPECT_EQ(data_e_hora(data_local(hora_local(1993, 3, 12, 10, 14))), "12-03-1993  10:14");
  EXPECT_EQ(data_e_hora(data_local(hora_local(2024, 12, 1, 0, 5))), "01-12-2024  00:05");
  // Past the calendar's end: the oldest day of a DOS disk.
  EXPECT_EQ(data_e_hora(data_local(std::numeric_limits<std::time_t>::max())), "01-01-1980  00:00");
  EXPECT_EQ(data_e_hora(Data{999, 2, 3, 4, 5}), "03-02-0999  04:05");
}

TEST(Linhas, EntriesStandInTheColumnsOfADosDir) {
  const Data instante{1993, 3, 12, 10, 14};
  EXPECT_EQ(linha_de_pasta(instante, "DOS"), "12-03-1993  10:14    <DIR>          DOS");
  EXPECT_EQ(linha_de_ficheiro(instante, 47845, "COMMAND.COM"),
            "12-03-1993  10:14            47.845 COMMAND.COM");
  EXPECT_EQ(linha_de_ficheiro(instante, 0, "VAZIO"),
            "12-03-1993  10:14                 0 VAZIO");
  // The name always starts in the same column.
  EXPECT_EQ(linha_de_pasta(instante, "X").find('X'), linha_de_ficheiro(instante, 1, "X").find('X'));
  // A size wider than the column keeps one blank before the time.
  EXPECT_EQ(linha_de_ficheiro(instante, 16'492'674'416'640, "A"),
            "12-03-1993  10:14 16.492.674.416.640 A");
  EXPECT_EQ(linha_de_ficheiro(instante, 18446744073709551615ULL, "A"),
            "12-03-1993  10:14 18.446.744.073.709.551.615 A");
}

TEST(Linhas, SummaryAndTotals) {
  EXPECT_EQ(linha_de_resumo(3, 48227), "               3 ficheiro(s)         48.227 bytes");
  EXPECT_EQ(linha_de_pastas(12, 1234567890),
            "              12 pasta(s)    1.234.567.890 bytes livres");
  EXPECT_EQ(titulo_dos_totais, "Total de ficheiros listados:");
}

TEST(Linhas, VolumeLinesInCodePage860) {
  EXPECT_EQ(primeira_linha_de_volume('C', "QUIBREL"), " O volume na unidade C \x82 QUIBREL");
  EXPECT_EQ(primeira_linha_de_volume('D', ""), " O volume na unidade D n\x84o tem nome.");
  EXPECT_EQ(segunda_linha_de_volume(0x1A2B3C4D),
            " O n\xA3mero de s\x82rie do volume \x82 1A2B-3C4D");
  EXPECT_EQ(segunda_linha_de_volume(0xF), " O n\xA3mero de s\x82rie do volume \x82 0000-000F");
  EXPECT_EQ(cabecalho("C:\\DOS"), "Direct\xA2rio de C:\\DOS");
}

TEST(Linhas, AnEntryLineAWholeNumberOfShellPiecesLongGetsABlankAfterTheTime) {
  // Else its line end would read as an empty line and end the block early;
  // the name keeps no blank that is not its own.
  const Data instante{1993, 3, 12, 10, 14};
  for (const std::size_t comprimento : {254, 255, 256, 510}) {
    const std::string nome(comprimento - 36, 'n');
    for (const std::string& linha : {linha_de_pasta(instante, nome), linha_de_ficheiro(instante, 1, nome)}) {
      EXPECT_TRUE(linha.ends_with(" " + nome)) << comprimento;
      EXPECT_EQ(linha.size(), comprimento % 255 == 0 ? comprimento + 1 : comprimento);
      EXPECT_NE(linha.size() % 255, 0U);
      EXPECT_TRUE(linha.starts_with("12-03-1993  10:14 ")) << linha;
    }
  }
  // Other lines are written as they are.
  DestinoEmMemoria destino;
  escrever_linha(destino, std::string(255, 'x'));
  EXPECT_EQ(destino.texto, std::string(255, 'x') + "\r\n");
}

TEST(Linhas, NoPieceOfALineCanPassForAHeaderOrTheTotals) {
  const auto x = [](std::size_t quantos) { return std::string(quantos, 'x'); };
  const std::string cabecalho = "Direct\xA2rio de C:\\DOS";
  const std::string totais = "Total de ficheiros listados:";
  const struct {
    std::string linha;
    /// Where "_" takes the place of the character.
    std::vector<std::size_t> cortes;
  } casos[] = {
      // Where the 255-character reading cuts, in any case of a-z, whatever follows.
      {x(255) + cabecalho, {255}},
      {x(510) + cabecalho, {510}},
      {x(255) + "dIRECT\xA2RIO DE c:\\dos", {255}},
      {x(255) + "Direct\xA2rio de " + x(300), {255}},
      {x(255) + cabecalho + x(235) + cabecalho, {255, 510}},
      // Anywhere else, or not the whole start of a header: as it is.
      {x(254) + cabecalho, {}},
      {x(256) + cabecalho, {}},
      {x(255) + "Direct\xA2rio d", {}},
      {x(255) + "Direct\x95rio de C:\\", {}},
      {cabecalho + x(300), {}},
      // Where the 80-character reading cuts, the totals line as the line's last piece.
      {x(80) + totais, {80}},
      {x(160) + totais, {160}},
      {x(240) + totais, {240}},
      {x(255) + cabecalho + x(45) + totais, {255, 320}},
      // In the first piece, not the last one, or not exactly the line: as it is.
      {x(52) + totais, {}},
      {x(79) + totais, {}},
      {x(81) + totais, {}},
      {x(80) + totais + "x", {}},
      {x(80) + "total de ficheiros listados:", {}},
      {x(80) + totais + x(52), {}},
  };
  for (const auto& caso : casos) {
    std::string escrita = caso.linha;
    for (const std::size_t corte : caso.cortes) escrita[corte] = '_';
    DestinoEmMemoria destino;
    EXPECT_EQ(escrever_linha(destino, caso.linha), !caso.cortes.empty()) << caso.linha;
    EXPECT_EQ(destino.texto, escrita + "\r\n") << caso.linha;
  }
}

}  // namespace
}  // namespace quibrel::mkdisco
