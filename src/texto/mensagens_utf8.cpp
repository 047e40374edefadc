/*
 * Builds the variable parts of an error message: a quoted argument and an errno in words. mostrar
 * walks its text one character at a time, letting utf8.cpp decide where each ends, and puts a
 * question mark for what a terminal could obey. descricao_do_erro looks the number up and falls
 * back to the C library's text.
 */
#include "texto/mensagens_utf8.h"

#include <cerrno>
#include <cstring>

#include "texto/utf8.h"

namespace quibrel {

std::string mostrar(std::string_view texto) {
  std::string resultado = "\xC2\xAB";
  while (!texto.empty()) {
    const auto byte = static_cast<unsigned char>(texto[0]);
    const std::size_t tamanho = tamanho_do_caracter_utf8(texto);
    // U+0080 to U+009F are C2 80 to C2 9F.
    const bool c1 = tamanho == 2 && byte == 0xC2 && static_cast<unsigned char>(texto[1]) < 0xA0;
    // Size 1 with the high bit set is a stray or cut-off byte: E2 82 at the end of the text gives
    // two question marks, one per byte.
    const bool estranho = tamanho == 1 && byte >= 0x80;
    if (byte < 0x20 || byte == 0x7F || c1 || estranho) {
      resultado += '?';
    } else {
      resultado += texto.substr(0, tamanho);
    }
    texto.remove_prefix(tamanho);
  }
  resultado += "\xC2\xBB";
  return resultado;
}

std::string descricao_do_erro(int numero) {
  switch (numero) {
    case EACCES:
    case EPERM: return "permiss\xC3\xA3o negada";
    case ENOENT: return "n\xC3\xA3o existe";
    case ENOTDIR: return "n\xC3\xA3o \xC3\xA9 uma pasta";
    case EISDIR: return "\xC3\xA9 uma pasta";
    // Split because a hex escape takes every hex digit after it, and the e of "es" would join B5.
    case ELOOP: return "demasiadas liga\xC3\xA7\xC3\xB5""es simb\xC3\xB3licas";
    case ENAMETOOLONG: return "nome demasiado comprido";
    case EMFILE:
    case ENFILE: return "demasiados ficheiros abertos";
    case ENOSPC: return "n\xC3\xA3o h\xC3\xA1 espa\xC3\xA7o no disco";
    case EDQUOT: return "quota de disco esgotada";
    case EROFS: return "sistema de ficheiros s\xC3\xB3 de leitura";
    case EIO: return "erro de entrada/sa\xC3\xAD""da";
    case ENOMEM: return "mem\xC3\xB3ria insuficiente";
    case EEXIST: return "j\xC3\xA1 existe";
    case EBUSY: return "ocupado";
    case EXDEV: return "noutro sistema de ficheiros";
    case EFBIG: return "ficheiro maior do que o permitido";
    case ESTALE: return "mudou durante a leitura";
    default: break;
  }
  return "erro " + std::to_string(numero) + " (" + std::strerror(numero) + ")";
}

}  // namespace quibrel
