#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs golden cases: run_golden.sh BIN_DIR SREC_CHECK CASE_DIR... [--update]
#
# A case folder holds `cmd` (the program name and its arguments, shell-quoted), the input
# files, optionally `stdin` (fed to the program), `console_to` (a path such as /dev/full that
# takes standard output instead of the console file) and `setup.sh` (run in the scratch folder
# before the program; what it makes is input as well, unless expected/ holds it), `post.sh`
# (run in the scratch folder after the program, to cut an output of a long generated source
# down to the lines that matter), and
# `expected/`: `console` (standard output with the free-memory figure masked, then "exit N"),
# `stderr` when anything is written there, and every file the run creates. Inputs must come
# out unchanged; every .s19 file made must be valid S-records (read by srec_check, and also by
# srec_info where srecord is installed).
# With --update the outputs of the run are written into expected/ instead.
set -u
bin_dir=$(cd "$1" && pwd)
srec_check=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
update=0
cases=()
for arg in "$@"; do
  if [ "$arg" = --update ]; then update=1; else cases+=("$arg"); fi
done

has_srec_info=0
command -v srec_info >/dev/null && has_srec_info=1
passed=0
failed=0
for case_dir in "${cases[@]}"; do
  case_dir=$(cd "$case_dir" && pwd)
  name=$(basename "$case_dir")
  work=$(mktemp -d)
  scratch="$work/run"
  mkdir "$scratch"
  inputs=()
  made=()
  for path in "$case_dir"/* "$case_dir"/.[!.]*; do
    [ -e "$path" ] || continue
    base=$(basename "$path")
    case "$base" in expected|cmd|stdin|setup.sh|post.sh|console_to) continue ;; esac
    cp -R "$path" "$scratch/"
    inputs+=("$base")
  done
  if [ -f "$case_dir/setup.sh" ]; then
    (cd "$scratch" && bash "$case_dir/setup.sh")
    # What setup.sh made is input too: it must come out unchanged, and need not be in
    # expected/ (a generated source may be large).
    mkdir "$work/made"
    for path in "$scratch"/*; do
      [ -f "$path" ] || continue
      base=$(basename "$path")
      is_input=0
      for input in "${inputs[@]+"${inputs[@]}"}"; do [ "$input" = "$base" ] && is_input=1; done
      [ $is_input -eq 0 ] && cp "$path" "$work/made/" && made+=("$base")
    done
  fi
  stdin_file=/dev/null
  [ -f "$case_dir/stdin" ] && stdin_file="$case_dir/stdin"
  stdout_file="$work/stdout"
  [ -f "$case_dir/console_to" ] && stdout_file=$(cat "$case_dir/console_to")
  : >"$work/stdout"
  eval "set -- $(cat "$case_dir/cmd")"
  program=$1
  shift
  (cd "$scratch" && timeout 20 "$bin_dir/$program" "$@" <"$stdin_file" >"$stdout_file" 2>"$work/stderr")
  status=$?
  sed -E 's/\t\t\t[0-9]+ bytes free$/\t\t\t# bytes free/' "$work/stdout" >"$work/console"
  printf 'exit %d\n' "$status" >>"$work/console"
  [ -f "$case_dir/post.sh" ] && (cd "$scratch" && bash "$case_dir/post.sh")

  produced=()
  for path in "$scratch"/* "$scratch"/.[!.]*; do
    [ -f "$path" ] || continue
    base=$(basename "$path")
    is_input=0
    for input in "${inputs[@]+"${inputs[@]}"}"; do [ "$input" = "$base" ] && is_input=1; done
    for input in "${made[@]+"${made[@]}"}"; do
      [ "$input" = "$base" ] && [ ! -f "$case_dir/expected/$base" ] && is_input=1
    done
    [ $is_input -eq 0 ] && produced+=("$base")
  done

  problems=()
  for input in "${inputs[@]+"${inputs[@]}"}"; do
    if [ -f "$case_dir/$input" ] && ! cmp -s "$case_dir/$input" "$scratch/$input"; then
      problems+=("input $input was changed")
    fi
  done
  for input in "${made[@]+"${made[@]}"}"; do
    cmp -s "$work/made/$input" "$scratch/$input" || problems+=("input $input was changed")
  done
  for base in "${produced[@]+"${produced[@]}"}"; do
    case "$base" in
      *.s19)
        "$srec_check" "$scratch/$base" >&2 || problems+=("$base is not valid S-records")
        # A second, independent reader of the format, where it is installed.
        if [ $has_srec_info -eq 1 ] && ! srec_info "$scratch/$base" >/dev/null 2>"$work/srec_info"; then
          cat "$work/srec_info" >&2
          problems+=("srec_info cannot read $base")
        fi ;;
    esac
  done

  if [ $update -eq 1 ]; then
    rm -rf "$case_dir/expected"
    mkdir -p "$case_dir/expected"
    cp "$work/console" "$case_dir/expected/console"
    [ -s "$work/stderr" ] && cp "$work/stderr" "$case_dir/expected/stderr"
    for base in "${produced[@]+"${produced[@]}"}"; do cp "$scratch/$base" "$case_dir/expected/$base"; done
  else
    expected="$case_dir/expected"
    diff -u "$expected/console" "$work/console" >&2 || problems+=("console differs")
    if [ -f "$expected/stderr" ]; then
      diff -u "$expected/stderr" "$work/stderr" >&2 || problems+=("stderr differs")
    elif [ -s "$work/stderr" ]; then
      cat "$work/stderr" >&2
      problems+=("unexpected output on stderr")
    fi
    for path in "$expected"/*; do
      base=$(basename "$path")
      case "$base" in console|stderr) continue ;; esac
      if [ -f "$scratch/$base" ]; then
        diff -u "$path" "$scratch/$base" >&2 || problems+=("$base differs")
      else
        problems+=("$base was not written")
      fi
    done
    for base in "${produced[@]+"${produced[@]}"}"; do
      [ -f "$expected/$base" ] || problems+=("$base was written but is not expected")
    done
  fi

  if [ ${#problems[@]} -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    for problem in "${problems[@]}"; do echo "$name: $problem" >&2; done
  fi
  chmod -R u+rwx "$work" 2>/dev/null
  rm -rf "$work"
done
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
