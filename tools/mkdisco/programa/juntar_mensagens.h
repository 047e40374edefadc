#pragma once

// What --juntar tells the user, in UTF-8 Portuguese as the tool's other
// messages.

#include <string>
#include <string_view>

namespace quibrel::mkdisco::estante {

std::string nao_se_usa_ao_juntar(std::string_view opcao);
std::string disco_nao_feito(std::string_view origem);
std::string disco_incompleto(std::string_view origem);
std::string nao_cria_temporaria(int erro);
std::string sem_totais(std::string_view origem);

}  // namespace quibrel::mkdisco::estante
