/*
 * Words what the program tells its user, in Portuguese and in UTF-8. The functions only build and
 * return strings; printing is left to the caller. Most return a bare sentence without a line end,
 * while the help, the version and the final report are whole outputs with their own. Paths and
 * captures are quoted by `mostrar`, and the fragments at the top are shared by messages that
 * differ only in their subject.
 */
#include "mensagens.h"

#include "linhas.h"

namespace quibrel::mkdisco::mensagens {

namespace {

// Ends with a blank, so a verb can follow at once.
constexpr std::string_view nao_foi_possivel = "n\xC3\xA3o foi poss\xC3\xADvel ";

// `texto` must end with a blank, since the path follows directly: "abrir " gives "não foi possível
// abrir", the path, a colon and the reason. The error number comes as an argument, so the caller
// must keep it before another call changes it.
std::string com_erro(std::string_view texto, std::string_view caminho, int erro) {
  std::string resultado(nao_foi_possivel);
  resultado += texto;
  resultado += mostrar(caminho);
  resultado += ": ";
  resultado += descricao_do_erro(erro);
  return resultado;
}

/// "a linha 12 de «lista.txt»".
std::string na_captura(std::string_view captura, std::uint64_t linha) {
  // Starts with the article, so that callers can put a lone "d" or "n" before it: "o bloco d"
  // becomes "o bloco da linha 12 de" and the capture.
  return "a linha " + std::to_string(linha) + " de " + mostrar(captura);
}

// The limit is itself too long, as the words "ou mais" say, which agrees with the `>=` in
// `Importador::abrir_bloco`. The literals are split after some escapes because a hexadecimal
// escape takes in every hexadecimal digit after it: unsplit, the "a" of "alho" would become part
// of the ç.
std::string longo_demais(std::uint64_t comprimento, std::size_t limite) {
  return " tem " + std::to_string(comprimento) +
         " caracteres, e o quibrel nunca encontra um cabe\xC3\xA7" "alho de " + std::to_string(limite) +
         " ou mais: a pasta est\xC3\xA1 na imagem, mas n\xC3\xA3o se entra nela";
}

// Begins with a blank and a verb, to follow either a quoted name or the number of a captured line.
constexpr std::string_view partido =
    " tem um peda\xC3\xA7o que o quibrel tomaria por um cabe\xC3\xA7" "alho de pasta ou pelos totais; "
    "na imagem, esse peda\xC3\xA7o come\xC3\xA7" "a por \xC2\xAB_\xC2\xBB";

// `comprimento` is the length before the cut and `maximo` what is kept: 14 and 11 give "tem 14
// caracteres e fica com os 11 primeiros".
std::string cortado(std::size_t comprimento, std::size_t maximo) {
  return " tem " + std::to_string(comprimento) + " caracteres e fica com os " + std::to_string(maximo) +
         " primeiros, o m\xC3\xA1ximo do DOS";
}

}  // namespace

std::string ajuda() {
  // The explanations start after column 20, counted as printed: an accented letter takes eight
  // characters in the source but one column on the screen. "--serial XXXX-XXXX" fills all 20, so
  // its explanation goes on the next line. The exit codes at the end are a promise to scripts and
  // must change together with the program's.
  return "Utiliza\xC3\xA7\xC3\xA3o: quibrel-mkdisco [op\xC3\xA7\xC3\xB5" "es] ORIGEM\n"
         "\n"
         "Escreve DISCO.TXT, DISCOH.TXT e VER.TXT, a imagem de um disco que o quibrel\n"
         "percorre: da pasta ORIGEM ou, com --import, de uma captura de DIR /S.\n"
         "\n"
         "  -o PASTA          pasta onde escrever, feita se faltar (por omiss\xC3\xA3o, a actual)\n"
         "  --drive X         letra da unidade (por omiss\xC3\xA3o, C, ou a da captura)\n"
         "  --label TEXTO     r\xC3\xB3tulo do volume (por omiss\xC3\xA3o, o nome da ORIGEM)\n"
         "  --serial XXXX-XXXX\n"
         "                    n\xC3\xBAmero de s\xC3\xA9rie do volume (por omiss\xC3\xA3o, feito da hora)\n"
         "  --force           substitui os ficheiros que j\xC3\xA1 existam\n"
         "  --import          ORIGEM \xC3\xA9 o texto que um DIR /S escreveu\n"
         "  --codepage N      p\xC3\xA1gina de c\xC3\xB3" "digo da captura: 437, 850 ou 860\n"
         "                    (por omiss\xC3\xA3o, 850 quando n\xC3\xA3o \xC3\xA9 UTF-8 nem UTF-16, ou 860\n"
         "                    quando guarda letras que a 850 perderia)\n"
         "  --hidden FICHEIRO captura de DIR /S /AH para DISCOH.TXT (com --import)\n"
         "  -h, --help        mostra esta ajuda\n"
         "  --version         mostra a vers\xC3\xA3o\n"
         "\n"
         "Sa\xC3\xAD" "da: 0 completa; 1 houve entradas que n\xC3\xA3o se leram ou partes da\n"
         "captura que ficaram de fora; 2 erro de utiliza\xC3\xA7\xC3\xA3o ou nada escrito.\n";
}

// Carries its own line end, being all that is printed.
std::string versao(std::string_view numero) {
  return "quibrel-mkdisco " + std::string(numero) + "\n";
}

std::string origem_a_mais(std::string_view argumento) {
  return "s\xC3\xB3 pode haver uma ORIGEM (a mais: " + mostrar(argumento) + ")";
}

std::string opcao_desconhecida(std::string_view argumento) {
  return "op\xC3\xA7\xC3\xA3o desconhecida: " + mostrar(argumento);
}

// Names of options go in bare here and in the two messages about --import, while arguments and
// values go through `mostrar`.
std::string falta_o_valor(std::string_view opcao) { return "falta o valor de " + std::string(opcao); }

std::string unidade_invalida(std::string_view valor) {
  return "--drive quer uma letra de A a Z, n\xC3\xA3o " + mostrar(valor);
}

// The three pages are also listed in `ajuda` and known to `da_pagina`, which would read a fourth
// one as 850 without complaint, so a new page must be added in all three places.
std::string pagina_invalida(std::string_view valor) {
  return "--codepage quer 437, 850 ou 860, n\xC3\xA3o " + mostrar(valor);
}

// The form asked for is the one `segunda_linha_de_volume` prints: two groups of four digits with a
// dash between.
std::string serie_invalida(std::string_view valor) {
  return "--serial quer XXXX-XXXX, em algarismos hexadecimais, n\xC3\xA3o " + mostrar(valor);
}

std::string nao_se_usa_com_importacao(std::string_view opcao) {
  return std::string(opcao) + " n\xC3\xA3o se usa com --import";
}

std::string so_com_importacao(std::string_view opcao) {
  return std::string(opcao) + " s\xC3\xB3 se usa com --import";
}

std::string nao_abre(std::string_view caminho, int erro) { return com_erro("abrir ", caminho, erro); }

std::string nao_le(std::string_view caminho, int erro) { return com_erro("ler ", caminho, erro); }

// Says what the user probably meant: without --import, a folder is the right thing to give.
std::string captura_e_pasta(std::string_view caminho) {
  return mostrar(caminho) + " \xC3\xA9 uma pasta; sem --import, a ORIGEM \xC3\xA9 a pasta";
}

std::string nao_abre_pasta(std::string_view caminho, int erro) {
  return com_erro("abrir a pasta ", caminho, erro);
}

std::string nao_abre_saida(std::string_view caminho, int erro) {
  return com_erro("abrir a pasta de sa\xC3\xAD" "da ", caminho, erro);
}

std::string nao_cria_pasta(std::string_view caminho, int erro) {
  return com_erro("criar a pasta ", caminho, erro);
}

std::string saida_criada(std::string_view caminho) {
  return "criada a pasta de sa\xC3\xAD" "da " + mostrar(caminho);
}

// `nomes` comes as text ready to print, with the names already joined. The message states that
// nothing was written, so it is true only before the first file is made.
std::string saida_ocupada(std::string_view caminho, std::string_view nomes) {
  return "a pasta de sa\xC3\xAD" "da " + mostrar(caminho) + " j\xC3\xA1 tem " + std::string(nomes) +
         "; nada foi escrito (use --force para os substituir)";
}

// Does not go through `com_erro`, which would put a quoted path between the text and the reason;
// here ORIGEM stands for the path.
std::string nao_le_sistema_de_ficheiros(int erro) {
  return std::string(nao_foi_possivel) + "ler o sistema de ficheiros da ORIGEM: " +
         descricao_do_erro(erro);
}

std::string nao_escreve(std::string_view nome, int erro) {
  return std::string(nao_foi_possivel) + "escrever " + std::string(nome) + ": " +
         descricao_do_erro(erro);
}

std::string nao_cria(std::string_view nome, int erro) {
  return std::string(nao_foi_possivel) + "criar " + std::string(nome) +
         " na pasta de sa\xC3\xAD" "da: " + descricao_do_erro(erro);
}

// Unlike `saida_ocupada`, this is for a file that was not there at first and turned up while the
// program was working.
std::string apareceu_entretanto(std::string_view nome) {
  return std::string(nome) + " apareceu na pasta de sa\xC3\xAD" "da entretanto; "
         "use --force para o substituir";
}

// Promises that the files already there are as they were, so the caller may use it only when that
// holds.
std::string nao_poe_no_lugar(int erro) {
  return std::string(nao_foi_possivel) + "p\xC3\xB4r os ficheiros no lugar: " + descricao_do_erro(erro) +
         "; os que l\xC3\xA1 estavam ficam como estavam";
}

std::string saida_com_pasta(std::string_view caminho, std::string_view nome) {
  return "na pasta de sa\xC3\xAD" "da " + mostrar(caminho) + ", " + std::string(nome) +
         " \xC3\xA9 uma pasta; nada foi escrito";
}

// Used in two places: by `juntar`, when too much text has gone by with neither a volume line nor a
// header, and by `terminar`, when the capture ends without either.
std::string nao_e_captura(std::string_view caminho) {
  return mostrar(caminho) +
         " n\xC3\xA3o parece uma captura de DIR /S: n\xC3\xA3o tem a linha do volume nem um cabe\xC3\xA7" "alho "
         "de pasta";
}

std::string iconv_sem_tabela(std::string_view codificacao) {
  return "o iconv n\xC3\xA3o conhece " + std::string(codificacao);
}

std::string nao_le_pasta(std::string_view caminho, int erro) {
  return com_erro("ler a pasta ", caminho, erro);
}

// For a folder read in part, whereas `nao_le_pasta` speaks of the folder as a whole.
std::string nao_le_toda_a_pasta(std::string_view caminho, int erro) {
  return com_erro("ler toda a pasta ", caminho, erro);
}

std::string nao_volta_a_pasta(std::string_view caminho, int erro) {
  return com_erro("voltar \xC3\xA0 pasta ", caminho, erro);
}

std::string cabecalho_longo(std::string_view caminho, std::size_t comprimento, std::size_t limite) {
  return "o cabe\xC3\xA7" "alho da pasta " + mostrar(caminho) + longo_demais(comprimento, limite);
}

// The same warning as `cabecalho_longo`, but naming the line of the capture in place of the
// folder.
std::string cabecalho_longo_na_captura(std::string_view captura, std::uint64_t linha,
                                       std::uint64_t comprimento, std::size_t limite) {
  return "o cabe\xC3\xA7" "alho d" + na_captura(captura, linha) + longo_demais(comprimento, limite);
}

std::string nome_partido(std::string_view caminho) {
  return "o nome de " + mostrar(caminho) + std::string(partido);
}

std::string linha_partida(std::string_view captura, std::uint64_t linha) {
  return na_captura(captura, linha) + std::string(partido);
}

// The label itself is not shown, only its line, so the user can look up the full text there.
std::string rotulo_da_captura_cortado(std::string_view captura, std::uint64_t linha,
                                      std::size_t comprimento, std::size_t maximo) {
  return "o r\xC3\xB3tulo d" + na_captura(captura, linha) + cortado(comprimento, maximo);
}

std::string rotulo_cortado(std::string_view rotulo, std::size_t comprimento, std::size_t maximo) {
  return "o r\xC3\xB3tulo " + mostrar(rotulo) + cortado(comprimento, maximo);
}

// `segunda` must be the later of the two in the listing, because the message says that only the
// last can be entered.
std::string mesmo_nome(std::string_view primeira, std::string_view segunda) {
  return "as pastas " + mostrar(primeira) + " e " + mostrar(segunda) +
         " t\xC3\xAAm o mesmo nome no quibrel, que s\xC3\xB3 entra na \xC3\xBAltima";
}

std::string pasta_dentro_de_si(std::string_view caminho) {
  return "a pasta " + mostrar(caminho) +
         " \xC3\xA9 uma das que a cont\xC3\xAAm; o seu conte\xC3\xBA" "do n\xC3\xA3o \xC3\xA9 listado";
}

// Goes with a picture that holds only the root's empty block, which `terminar` writes right after
// this warning.
std::string captura_sem_cabecalhos(std::string_view caminho) {
  return mostrar(caminho) + " n\xC3\xA3o tem nenhum cabe\xC3\xA7" "alho de pasta";
}

// `quantas` counts the lines cut, not the bytes lost.
std::string linhas_cortadas(std::string_view caminho, std::uint64_t quantas, std::size_t maximo) {
  return mostrar(caminho) + ": " + std::to_string(quantas) + " linha(s) com mais de " +
         std::to_string(maximo) + " bytes foram cortadas";
}

// The letter is announced before it is known: it comes from the first header, which is read later.
std::string volume_de_rede(std::string_view captura, std::uint64_t linha) {
  return na_captura(captura, linha) +
         " \xC3\xA9 o volume de uma pasta de rede; a imagem tem a letra de unidade do primeiro cabe\xC3\xA7" "alho";
}

std::string sem_volume(std::string_view captura) {
  return mostrar(captura) + " n\xC3\xA3o tem as linhas do volume; o r\xC3\xB3tulo da imagem \xC3\xA9 feito "
         "do nome do ficheiro";
}

// `raiz` is the first three characters of the path as written in the picture, so it shows the
// drive chosen by the user when there is one. The "n" before the line's name makes "na linha".
std::string comeca_na_raiz(std::string_view captura, std::uint64_t linha, std::uint64_t comprimento,
                           std::size_t limite, std::string_view raiz) {
  return "o primeiro cabe\xC3\xA7" "alho, n" + na_captura(captura, linha) + ", tem " +
         std::to_string(comprimento) + " caracteres, e o quibrel l\xC3\xAA" " s\xC3\xB3 " + std::to_string(limite) +
         " na quinta linha: a imagem come\xC3\xA7" "a em " + std::string(raiz) +
         ", com um bloco para cada pasta acima dele";
}

std::string pagina_escolhida(std::string_view captura, int pagina, std::uint64_t linha) {
  // The two choices on `pagina` belong together: the first opens a parenthesis that the second
  // closes, around the line number. For 860 it reads "(linha 7)", for 850 "(a linha 7 lê-se de
  // outro modo em 860)". Change one and the other must follow.
  return mostrar(captura) + " lida na p\xC3\xA1gina de c\xC3\xB3" "digo " + std::to_string(pagina) +
         (pagina == 860 ? ", que guarda letras que a 850 perderia (linha "
                        : ", a habitual dos DOS em portugu\xC3\xAAs (a linha ") +
         std::to_string(linha) + (pagina == 860 ? "); --codepage escolhe outra"
                                                : " l\xC3\xAA-se de outro modo em 860); --codepage escolhe outra");
}

// Gives the capture's own totals first and then those counted. The order of the arguments is the
// reverse, counted before stated, and since they share a type the compiler would not notice a
// swap.
std::string totais_diferentes(std::string_view captura, std::uint64_t ficheiros, std::uint64_t bytes,
                              std::uint64_t pastas, std::uint64_t ficheiros_ditos,
                              std::uint64_t bytes_ditos, std::optional<std::uint64_t> pastas_ditas) {
  std::string resultado = "os totais de " + mostrar(captura) + " dizem " + com_milhares(ficheiros_ditos) +
                          " ficheiro(s), " + com_milhares(bytes_ditos) + " bytes";
  // The folders are named on both sides or on neither: a count with nothing to compare it with
  // would look like a difference.
  if (pastas_ditas) resultado += ", " + com_milhares(*pastas_ditas) + " pasta(s)";
  resultado += "; a imagem tem os que se leram: " + com_milhares(ficheiros) + " ficheiro(s), " +
               com_milhares(bytes) + " bytes";
  if (pastas_ditas) resultado += ", " + com_milhares(pastas) + " pasta(s)";
  return resultado;
}

// For a capture that stops inside a line, which is left out; `cortada_sem_totais` is for one that
// stops after a whole line but before the totals.
std::string cortada_a_meio(std::string_view captura, std::uint64_t linha) {
  return mostrar(captura) + " acaba a meio da linha " + std::to_string(linha) +
         ": a captura foi cortada; essa linha fica de fora e os totais s\xC3\xA3o os contados";
}

std::string cortada_sem_totais(std::string_view captura, std::uint64_t ultima_linha) {
  return mostrar(captura) + " acaba na linha " + std::to_string(ultima_linha) +
         " sem os totais: a captura foi cortada; os totais s\xC3\xA3o os contados";
}

// Takes the repeated line first and the original second: 90 and 12 give "o bloco da linha 90 de",
// the capture, and "repete o da linha 12".
std::string bloco_repetido(std::string_view captura, std::uint64_t linha, std::uint64_t primeira) {
  return "o bloco d" + na_captura(captura, linha) + " repete o da linha " + std::to_string(primeira) +
         " e fica de fora";
}

// `quantos` is only what goes beyond the blocks already named one by one: with 12 repeated and 10
// named, it is 2.
std::string mais_blocos_repetidos(std::string_view captura, std::uint64_t quantos) {
  return mostrar(captura) + ": mais " + std::to_string(quantos) + " bloco(s) repetidos ficam de fora";
}

// `unidade` is the letter the skipped blocks had in the capture, `da_imagem` the one written in
// the picture.
std::string outra_unidade(std::string_view captura, char unidade, std::uint64_t blocos, char da_imagem) {
  return mostrar(captura) + ": " + std::to_string(blocos) + " bloco(s) da unidade " + std::string(1, unidade) +
         ": ficam de fora e n\xC3\xA3o se contam; a imagem \xC3\xA9 da unidade " + std::string(1, da_imagem) + ":";
}

std::string linhas_por_ler(std::string_view captura, const std::vector<std::uint64_t>& linhas,
                           std::uint64_t quantas) {
  std::string numeros;
  for (const auto linha : linhas) numeros += (numeros.empty() ? "" : ", ") + std::to_string(linha);
  // `linhas` may hold only the first numbers while `quantas` counts all of them: 4, 9 and 12 with
  // a total of 5 give "4, 9, 12 e mais 2". A total below the size of the list is not expected; an
  // equal one adds nothing.
  if (quantas > linhas.size()) numeros += " e mais " + std::to_string(quantas - linhas.size());
  return mostrar(captura) + ": " + std::to_string(quantas) +
         " linha(s) n\xC3\xA3o s\xC3\xA3o de nenhum DIR conhecido, ou est\xC3\xA3o fora de um bloco, e ficam de "
         "fora (linhas " + numeros + ")";
}

std::string progresso(std::uint64_t pastas, std::uint64_t ficheiros) {
  return com_milhares(pastas) + " pastas, " + com_milhares(ficheiros) + " ficheiros...";
}

// Unlike most of the messages here, it brings the program's prefix and its line ends with it, as
// it fills two lines. Without `totais` the colon goes too, and the first line ends with the
// folder.
std::string imagem_feita(std::string_view pasta, const std::optional<std::string>& totais,
                         std::string_view comando) {
  return std::string(prefixo) + "imagem em " + mostrar(pasta) + (totais ? ": " + *totais : "") +
         "\nPara a ver: " + std::string(comando) + "\n";
}

}  // namespace quibrel::mkdisco::mensagens
