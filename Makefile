# Drives CMake into build/: `make run` starts the shell on the sample disk,
# `make test` builds everything and runs every test, `make bench` times the
# commands on big synthetic listings against a read loop, cat, wc -l and
# grep, the file in the page cache and read back from the disk (and the web
# build's module against the native program), and writes the figures into
# docs/benchmarks.md, `make install` puts the programs under PREFIX (DESTDIR
# honoured), `make package` builds a Debian package, `make dist` writes the
# source archive
# build/quibrel-VERSION.tar.gz, `make web` builds the web page into
# build/web/ and `make web-run` serves it. Each first has tools/preparar
# install the Debian packages it needs, when they are missing (it asks at a
# terminal; QUIBREL_SEM_INSTALAR=1 only names them).
#
# The build says one line per target; VERBOSE=1 shows every command.
SHELL := bash
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
PACOTE ?= build-pacote

.PHONY: all run test bench install package dist web web-run clean

MAKEFLAGS += --no-print-directory
mensagens = -DCMAKE_RULE_MESSAGES=$(if $(VERBOSE),ON,OFF)
# CMake's account of its configuration stays out of sight; its warnings and
# errors still show.
configurar = cmake -S . -B $(BUILD) $(mensagens) $(CMAKE_FLAGS) $(1) > /dev/null
construir = cmake --build $(BUILD) -j $(JOBS) $(1)

all:
	@tools/preparar run
	@$(configurar)
	@$(construir)

# What `make run` builds can be installed as it stands: `cmake --install
# build` needs nothing more.
run:
	@tools/preparar run
	@$(configurar)
	@$(call construir,--target instalavel)
	@cd samples/disco && $(abspath $(BUILD))/quibrel

# Where the web page's tests will run, the page is built beside the
# programs (its test Web.Build then finds it done), so that the browser
# tests need not wait for it; its account goes to BUILD/web.registo.
com_a_pagina = grep -q '^QUIBREL_EMCMAKE:FILEPATH=/' $(BUILD)/CMakeCache.txt && \
  ! grep -q '^QUIBREL_WEB:STRING=OFF' $(BUILD)/CMakeCache.txt

test:
	@tools/preparar run test
	@$(configurar)
	@if $(com_a_pagina); then JOBS=$(JOBS) bash web/construir $(BUILD) > $(BUILD)/web.registo 2>&1 & fi; \
	  $(construir); estado=$$?; wait; exit $$estado
	@tools/testar $(BUILD) -j $(JOBS) $(CTEST_FLAGS)

# With emscripten, node and npm there, the web build's module is timed too,
# and with chromium the page itself (bench/pagina.mjs, docs/web.md's times);
# without them, those figures stay as the last such run wrote them.
bench: all
	@$(call construir,--target comparar gerar_listagem)
	@web=; if command -v emcmake > /dev/null && command -v node > /dev/null && command -v npm > /dev/null; then \
	  bash web/construir $(BUILD) > /dev/null && web="--web $(BUILD)/web"; fi; \
	echo "$(BUILD)/comparar $(BUILD)/quibrel --pasta $(BUILD)/bench-dados --registo docs/figuras/bench.json $$web $(BENCH_FLAGS)"; \
	$(BUILD)/comparar $(BUILD)/quibrel --pasta $(BUILD)/bench-dados --registo docs/figuras/bench.json $$web $(BENCH_FLAGS) && \
	if [[ -n $$web ]] && command -v chromium > /dev/null; then \
	  echo "node bench/pagina.mjs $(BUILD)/web $(BUILD)/npm $$(command -v chromium) $(BUILD)/quibrel"; \
	  node bench/pagina.mjs $(BUILD)/web $(BUILD)/npm $$(command -v chromium) $(BUILD)/quibrel; fi
	tools/figuras escrever docs/benchmarks.md docs/web.md

# Configured for PREFIX each time, so that the programs' --help and the
# manual pages name the folder they are installed in.
install:
	@tools/preparar run
	@$(call configurar,-DCMAKE_INSTALL_PREFIX=$(PREFIX))
	@$(call construir,--target instalavel)
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) > /dev/null
	@echo "Installed under $(DESTDIR)$(PREFIX) the files that $(BUILD)/install_manifest.txt lists"

# The package's programs are built with the flags Debian builds its own
# with, hardening included.
bandeira_debian = $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))

package:
	@tools/preparar run package
	@cmake -S . -B $(PACOTE) $(mensagens) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DQUIBREL_TESTES=OFF -DQUIBREL_DISCO_DAS_FONTES= \
	  -DCMAKE_CXX_FLAGS="$(call bandeira_debian,CPPFLAGS) $(call bandeira_debian,CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(call bandeira_debian,LDFLAGS)" > /dev/null
	@cmake --build $(PACOTE) -j $(JOBS)
	@cd $(PACOTE) && cpack > /dev/null
	@echo "The package: $$(ls $(PACOTE)/*.deb)"

dist:
	@tools/preparar run
	@$(configurar)
	@$(call construir,--target dist)
	@echo "The source archive: $$(ls $(BUILD)/quibrel-*.tar.gz)"

web:
	@tools/preparar run web
	@JOBS=$(JOBS) bash web/construir $(BUILD)

web-run: web
	@echo "Quibrel on a web page: http://127.0.0.1:8080/ (Ctrl-C stops the server)"
	python3 -m http.server 8080 --bind 127.0.0.1 --directory $(BUILD)/web

clean:
	rm -rf $(BUILD) $(PACOTE)
