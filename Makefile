# Drives CMake into build/: `make run` starts the shell on the sample disk,
# `make test` builds everything and runs every test, `make bench` times the
# commands on big synthetic listings against grep and cat, `make web` builds
# the web page into build/web/ and `make web-run` serves it.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all run test bench web web-run clean

all:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: all
	cd samples/disco && ../../$(BUILD)/quibrel

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: all
	cmake --build $(BUILD) -j $(JOBS) --target comparar gerar_listagem
	$(BUILD)/comparar $(BUILD)/quibrel --pasta $(BUILD)/bench-dados $(BENCH_FLAGS)

web:
	@[ ! -x tools/preparar ] || tools/preparar web
	bash web/construir $(BUILD)

web-run: web
	@echo "Quibrel on a web page: http://127.0.0.1:8080/ (Ctrl-C stops the server)"
	python3 -m http.server 8080 --bind 127.0.0.1 --directory $(BUILD)/web

clean:
	rm -rf $(BUILD)
