#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run_blind.sh GENERATOR DIFFERENTIAL PEER COUNT SEED
# The differential run on the programs of a generator written from the peer's manual and its
# observed output alone (differential/blind/): GENERATOR writes COUNT programs from SEED, and
# DIFFERENTIAL assembles each with the peer and with port68 plus our engine. Status 77 (a
# skip) when the peer is not installed.
set -u
generator=$1
differential=$2
peer=$3
count=$4
seed=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generator" "$seed" "$count" "$work" >/dev/null || { echo "the generator failed"; exit 2; }
"$differential" "$peer" "$count" "$seed" --programs "$work"
