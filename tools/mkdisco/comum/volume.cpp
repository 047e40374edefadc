/*
 * Makes and reads the label and serial number of a volume. A default label comes from the last
 * component of a path, converted and put in upper case before it is cut, so the limit counts code
 * page 860 bytes. Serial numbers are either computed from a time or parsed from text, with nullopt
 * for a bad form.
 */
#include "comum/volume.h"

namespace quibrel::mkdisco {

namespace {

std::optional<std::uint32_t> hexadecimal(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  return std::nullopt;
}

}  // namespace

bool cortar_rotulo(std::string& rotulo) {
  if (rotulo.size() <= maximo_do_rotulo) return false;
  rotulo.resize(maximo_do_rotulo);
  return true;
}

std::string rotulo_por_omissao(Conversor& utf8, std::string_view caminho) {
  while (caminho.size() > 1 && caminho.ends_with('/')) caminho.remove_suffix(1);
  const auto barra = caminho.rfind('/');
  // For "/" this is empty, and so is the label.
  const std::string_view nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
  std::string rotulo = maiusculas_cp860(nome_em_cp860(utf8, nome));
  cortar_rotulo(rotulo);
  return rotulo;
}

std::uint32_t serie_de_dos(const std::tm& quando, int centesimos) {
  const auto par = [](int alto, int baixo) {
    return static_cast<std::uint32_t>(alto & 0xFF) << 8 | static_cast<std::uint32_t>(baixo & 0xFF);
  };
  const std::uint32_t baixa = par(quando.tm_mon + 1, quando.tm_mday) + par(quando.tm_sec, centesimos);
  const std::uint32_t alta =
      par(quando.tm_hour, quando.tm_min) + static_cast<std::uint32_t>(1900 + quando.tm_year);
  // Masking the low word keeps a carry from its sum out of the high word.
  return (alta & 0xFFFF) << 16 | (baixa & 0xFFFF);
}

std::optional<std::uint32_t> ler_serie(std::string_view texto) {
  const auto traco = texto.find('-');
  if (traco == std::string_view::npos) return std::nullopt;
  std::uint32_t serie = 0;
  for (const std::string_view grupo : {texto.substr(0, traco), texto.substr(traco + 1)}) {
    // At most four digits keep a group within 16 bits, so the shift by 16 below never mixes the
    // two.
    if (grupo.empty() || grupo.size() > 4) return std::nullopt;
    std::uint32_t valor = 0;
    for (const char c : grupo) {
      const auto digito = hexadecimal(c);
      if (!digito) return std::nullopt;
      valor = valor << 4 | *digito;
    }
    serie = serie << 16 | valor;
  }
  return serie;
}

}  // namespace quibrel::mkdisco
