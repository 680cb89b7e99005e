// SPDX-License-Identifier: MIT
// asl's functions of the source's own (NAME FUNCTION a,b,expr), put in where they are called.
#pragma once

#include <map>
#include <string>
#include <vector>

struct SourceFunction {
    std::vector<std::string> params;  // upper case
    std::string              body;    // the expression, as written
};

// Name, upper case -> its function.
using SourceFunctions = std::map<std::string, SourceFunction>;

// Reads the operand of "name FUNCTION a,b,expr" into functions; false when it holds no
// expression.
bool function_define(SourceFunctions& functions, const std::string& name, const std::string& operand);

// The line with every call name(x,y) of a function put in as (body) with each parameter
// replaced by (argument), outside strings and the comment; true when anything was put in.
// A call inside a body is put in too, up to a depth that stops a function calling itself.
bool function_put_in(const SourceFunctions& functions, std::string* line);
