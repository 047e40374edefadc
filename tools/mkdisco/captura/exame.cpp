#include "captura/exame.h"

#include <algorithm>

#include "comum/erro_fatal.h"
#include "comum/mensagens.h"
#include "texto/utf8.h"

namespace quibrel::mkdisco {

namespace {

Codificacao da_pagina(int pagina) {
  switch (pagina) {
    case 437: return Codificacao::ibm437;
    case 860: return Codificacao::ibm860;
    default: return Codificacao::ibm850;
  }
}

/// The code point of the well-formed UTF-8 character `texto`.
char32_t ponto_de_codigo(std::string_view texto) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(texto[i])); };
  switch (texto.size()) {
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    case 4: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    default: return byte(0);
  }
}

/// Letters of the scripts names are written in: Latin (not × or ÷), Greek,
/// Cyrillic, Hebrew, Arabic, kana, CJK and Hangul; not the signs, the lines
/// of boxes or the accents that stand alone.
bool letra(char32_t c) {
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F) ||
         (c >= 0x5D0 && c <= 0x5EA) || (c >= 0x620 && c <= 0x64A) || (c >= 0x3040 && c <= 0x30FF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

/// Signs and blanks that stand between words and numbers (the no-break
/// spaces of French thousands, dashes, quotes): neither letters nor signs.
bool neutro(char32_t c) { return c == 0xA0 || (c >= 0x2000 && c <= 0x206F); }

/// Which bytes from 0x80 the code page reads as letters that code page
/// 860 holds.
std::array<bool, 128> letras_da_pagina(Codificacao pagina) {
  Conversor para_utf8(pagina, Codificacao::utf8);
  Conversor para_860(pagina);
  std::array<bool, 128> letras{};
  for (std::size_t i = 0; i < letras.size(); ++i) {
    const std::string byte(1, static_cast<char>(0x80 + i));
    std::string lido;
    para_utf8.converter(byte, lido);
    para_utf8.terminar(lido);
    const std::uint64_t antes = para_860.substituidos();
    std::string em_860;
    para_860.converter(byte, em_860);
    para_860.terminar(em_860);
    letras[i] = letra(ponto_de_codigo(lido)) && para_860.substituidos() == antes;
  }
  return letras;
}

const char* nome_da_lingua(Lingua lingua) {
  switch (lingua) {
    case Lingua::portugues: return "portugu\xC3\xAAs";
    case Lingua::ingles: return "ingl\xC3\xAAs";
    case Lingua::espanhol: return "espanhol";
    case Lingua::frances: return "franc\xC3\xAAs";
    case Lingua::alemao: return "alem\xC3\xA3o";
    case Lingua::italiano: return "italiano";
  }
  return "";
}

/// The characters code page 860 holds from 0x80 on.
std::array<char32_t, 128> pontos_da_860() {
  Conversor para_utf8(Codificacao::ibm860, Codificacao::utf8);
  std::array<char32_t, 128> pontos{};
  for (std::size_t i = 0; i < pontos.size(); ++i) {
    std::string lido;
    para_utf8.converter(std::string(1, static_cast<char>(0x80 + i)), lido);
    para_utf8.terminar(lido);
    pontos[i] = ponto_de_codigo(lido);
  }
  return pontos;
}

}  // namespace

ExameDaCaptura::ExameDaCaptura(std::optional<int> pagina_de_codigo, std::string_view nome)
    : pagina_de_codigo_(pagina_de_codigo),
      nome_(nome),
      utf8_(Codificacao::utf8),
      provisoria_(da_pagina(pagina_de_codigo.value_or(850))),
      letra_860_(letras_da_pagina(Codificacao::ibm860)),
      letra_850_em_860_(letras_da_pagina(Codificacao::ibm850)),
      pontos_860_(pontos_da_860()) {}

void ExameDaCaptura::contar_letras(std::string_view bytes) {
  const bool utf8 = e_utf8(bytes);
  todo_utf8_ = todo_utf8_ && utf8;
  for (std::string_view resto = bytes; !resto.empty();) {
    const auto byte = static_cast<unsigned char>(resto.front());
    const std::size_t tamanho = utf8 ? tamanho_do_caracter_utf8(resto) : 1;
    if (byte >= 0x80) {
      bytes_altos_ = true;
      const char32_t c = ponto_de_codigo(resto.substr(0, tamanho));
      if (utf8 && !neutro(c)) ++(letra(c) ? letras_utf8_ : outros_utf8_);
      if (utf8 && letra(c) && std::find(pontos_860_.begin(), pontos_860_.end(), c) != pontos_860_.end()) ++letras_utf8_em_860_;
    }
    resto.remove_prefix(tamanho);
  }
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) continue;
    const bool em_850 = letra_850_em_860_[byte - 0x80];
    const bool em_860 = letra_860_[byte - 0x80];
    so_letras_850_ += em_850 && !em_860;
    so_letras_860_ += em_860 && !em_850;
    sem_letra_da_pagina_ += !em_850 && !em_860;
  }
}

void ExameDaCaptura::contar_entrada(const LinhaDeEntradaLida& entrada) {
  do_dos_ = do_dos_ || entrada.do_dos;
  doze_horas_ = doze_horas_ || entrada.doze_horas;
  nomes_curtos_ = nomes_curtos_ || entrada.nome_curto_visto;
  donos_ = donos_ || entrada.dono_visto;
  if (entrada.ordem_provada == OrdemDaData::dia_primeiro) ++dia_provado_;
  if (entrada.ordem_provada == OrdemDaData::mes_primeiro) ++mes_provado_;
  datas_ambiguas_ += entrada.data_ambigua;
}

void ExameDaCaptura::examinar(const LinhaBruta& linha, Marca marca) {
  if (marca == Marca::nenhuma && !pagina_de_codigo_) contar_letras(linha.bytes);
  // The words and the columns are ASCII: any reading of the letters will do.
  std::string texto;
  Conversor& conversor = marca != Marca::nenhuma || (!pagina_de_codigo_ && e_utf8(linha.bytes)) ? utf8_ : provisoria_;
  conversor.converter(linha.bytes, texto);
  conversor.terminar(texto);
  const LinhaDaCaptura lida = ler_linha_da_captura(texto);
  if (!lingua_) lingua_ = lingua_da_linha(texto);
  if (std::holds_alternative<LinhaDeVolume>(lida) || std::holds_alternative<LinhaDeCabecalho>(lida)) {
    estrutura_vista_ = true;
  } else if (const auto* entrada = std::get_if<LinhaDeEntradaLida>(&lida)) {
    contar_entrada(*entrada);
  } else if (std::holds_alternative<LinhaDoPowerShell>(lida)) {
    throw ErroFatal(mensagens::e_do_powershell(nome_, linha.numero));
  }
}

std::optional<Codificacao> ExameDaCaptura::pagina_pelo_texto(std::vector<std::string>& notas) const {
  if (pagina_de_codigo_) return da_pagina(*pagina_de_codigo_);
  // Code page text is seldom valid UTF-8, and then mostly reads as signs;
  // or as letters 860 lacks, where every byte of it is, in 850 or 860, a
  // letter 860 holds (850's "ãú" is UTF-8's "ƣ").
  const bool letras_so_da_pagina = letras_utf8_ > 0 && letras_utf8_em_860_ == 0 && sem_letra_da_pagina_ == 0;
  if (todo_utf8_ && letras_utf8_ >= outros_utf8_ && !letras_so_da_pagina) return std::nullopt;
  if (lingua_ && *lingua_ != Lingua::portugues) {
    // Windows wrote 850 in these languages, and their DOS 437.
    const int pagina = do_dos_ ? 437 : 850;
    notas.push_back(mensagens::pagina_da_lingua(nome_, pagina, nome_da_lingua(*lingua_), do_dos_));
    return da_pagina(pagina);
  }
  // Portuguese DOS wrote 860 or 850: the one that reads more letters where
  // the other reads lines of boxes or signs.
  const int pagina = so_letras_860_ > so_letras_850_ ? 860 : 850;
  if (so_letras_850_ + so_letras_860_ > 0) {
    notas.push_back(mensagens::pagina_pelas_letras(nome_, pagina, std::max(so_letras_850_, so_letras_860_),
                                                   std::min(so_letras_850_, so_letras_860_)));
  }
  return da_pagina(pagina);
}

OrdemDaData ExameDaCaptura::ordem(std::vector<std::string>& notas) const {
  if (dia_provado_ + mes_provado_ > 0) {
    return dia_provado_ >= mes_provado_ ? OrdemDaData::dia_primeiro : OrdemDaData::mes_primeiro;
  }
  // American DOS and Windows wrote the month first, in twelve hours; the
  // other English ones, and the other languages, the day first. Only
  // English in twelve hours (or words not known) may be either.
  const bool mes_primeiro = (!lingua_ || *lingua_ == Lingua::ingles) && doze_horas_;
  if (mes_primeiro && datas_ambiguas_ > 0) {
    notas.push_back(mensagens::ordem_suposta(nome_, mes_primeiro, datas_ambiguas_));
  }
  return mes_primeiro ? OrdemDaData::mes_primeiro : OrdemDaData::dia_primeiro;
}

LeituraDaCaptura ExameDaCaptura::decidir(Marca marca) const {
  LeituraDaCaptura leitura;
  if (marca == Marca::nenhuma && bytes_altos_) {
    leitura.codificacao = pagina_pelo_texto(leitura.notas).value_or(Codificacao::utf8);
  } else if (marca == Marca::nenhuma && pagina_de_codigo_) {
    leitura.codificacao = da_pagina(*pagina_de_codigo_);
  }
  leitura.forma.ordem = ordem(leitura.notas);
  leitura.forma.nomes_curtos = nomes_curtos_;
  leitura.forma.donos = donos_;
  return leitura;
}

}  // namespace quibrel::mkdisco
