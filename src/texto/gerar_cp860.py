#!/usr/bin/env python3
"""Writes the C++ header that gives code page 860's high half (0x80 to
0xFF) as Unicode code points, taken from Python's own cp860 codec, so that
no build types the table by hand and the native and web builds share it.

Usage: gerar_cp860.py SAIDA.h
"""

import sys


def main() -> None:
    pontos = [ord(bytes([byte]).decode("cp860")) for byte in range(0x80, 0x100)]
    linhas = [
        "// Made by src/texto/gerar_cp860.py from Python's cp860 codec; not edited by hand.",
        "#pragma once",
        "",
        "#include <array>",
        "",
        "namespace quibrel {",
        "",
        "/// The Unicode character of each byte from 0x80 to 0xFF.",
        "inline constexpr std::array<char32_t, 128> cp860_altos = {",
    ]
    for inicio in range(0, len(pontos), 8):
        linhas.append("    " + " ".join(f"0x{p:04X}," for p in pontos[inicio:inicio + 8]))
    linhas += ["};", "", "}  // namespace quibrel", ""]
    with open(sys.argv[1], "w", encoding="ascii") as saida:
        saida.write("\n".join(linhas))


if __name__ == "__main__":
    main()
