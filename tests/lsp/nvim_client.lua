-- SPDX-License-Identifier: MIT
-- Neovim's built-in LSP client against asm68-lsp: diagnostics, hover, definition, references,
-- rename, completion, formatting and a code action on one program.
--   ASM68_LSP=... ASM68_SOURCE=... nvim --headless --clean -c "luafile nvim_client.lua"
local failures = 0
local function check(ok, what, got)
  if not ok then
    failures = failures + 1
    io.stdout:write('FAIL: ' .. what .. (got ~= nil and (': ' .. vim.inspect(got)) or '') .. '\n')
  end
end

local source = vim.env.ASM68_SOURCE
vim.cmd('edit ' .. vim.fn.fnameescape(source))
local buf = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({ name = 'asm68', cmd = { vim.env.ASM68_LSP },
                                      root_dir = vim.fn.fnamemodify(source, ':h') })
check(client ~= nil, 'the client starts')
vim.lsp.buf_attach_client(buf, client)

-- Diagnostics: the precedence warning, the forward-reference hint and the assembler's error.
check(vim.wait(10000, function() return #vim.diagnostic.get(buf) >= 3 end, 20), 'three diagnostics arrive',
      vim.diagnostic.get(buf))
local by_line = {}
for _, d in ipairs(vim.diagnostic.get(buf)) do by_line[d.lnum] = d end
check(by_line[3] and by_line[3].severity == vim.diagnostic.severity.WARN and by_line[3].col == 17
      and by_line[3].message:find('$0026', 1, true), 'the precedence warning on line 4', by_line[3])
check(by_line[4] and by_line[4].severity == vim.diagnostic.severity.HINT, 'the forward-reference hint on line 5', by_line[4])
check(by_line[7] and by_line[7].severity == vim.diagnostic.severity.ERROR and by_line[7].message == 'opcode error',
      'the assembler error on line 8', by_line[7])

local function ask(method, line, col, extra)
  local params = { textDocument = { uri = vim.uri_from_bufnr(buf) }, position = { line = line, character = col } }
  for k, v in pairs(extra or {}) do params[k] = v end
  local answers = vim.lsp.buf_request_sync(buf, method, params, 5000)
  local answer = answers and answers[client]
  check(answer ~= nil and answer.err == nil, method .. ' answers', answer)
  return answer and answer.result
end

local hover = ask('textDocument/hover', 3, 19)
check(hover and hover.contents.value:find('$0020', 1, true), 'hover on BUF gives its value', hover)
local insn = ask('textDocument/hover', 4, 10)
check(insn and insn.contents.value:find('forward reference', 1, true), 'hover on LDAB says why extended', insn)

local def = ask('textDocument/definition', 5, 18)
def = def and (def[1] or def)
check(def and def.range.start.line == 2, 'definition of START is line 3', def)

local refs = ask('textDocument/references', 1, 1, { context = { includeDeclaration = true } })
check(refs and #refs == 2, 'BUF has its definition and one reference', refs)

local completion = ask('textDocument/completion', 4, 17)
local labels = {}
for _, item in ipairs(completion and (completion.items or completion) or {}) do labels[item.label] = true end
check(labels.COUNT and labels.START and not labels.LDAA, 'completion in the operand offers labels', completion)

local rename = ask('textDocument/rename', 6, 2, { newName = 'TIMES' })
check(rename ~= nil, 'rename answers')
if rename then vim.lsp.util.apply_workspace_edit(rename, 'utf-16') end
local lines = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
check(lines[7]:sub(1, 5) == 'TIMES' and lines[5]:find('TIMES', 1, true), 'rename changed the label and its use', lines)

local params = { textDocument = { uri = vim.uri_from_bufnr(buf) }, options = { tabSize = 8, insertSpaces = true } }
local formatted = vim.lsp.buf_request_sync(buf, 'textDocument/formatting', params, 5000)
local edits = formatted and formatted[client] and formatted[client].result
check(edits and #edits >= 1, 'formatting gives edits', formatted)
if edits then vim.lsp.util.apply_text_edits(edits, buf, 'utf-16') end
check(vim.api.nvim_buf_get_lines(buf, 7, 8, false)[1] == '         LSLA', 'formatting puts the mnemonic in column 10',
      vim.api.nvim_buf_get_lines(buf, 7, 8, false))

local actions = vim.lsp.buf_request_sync(buf, 'textDocument/codeAction', {
  textDocument = { uri = vim.uri_from_bufnr(buf) },
  range = { start = { line = 7, character = 0 }, ['end'] = { line = 7, character = 0 } },
  context = { diagnostics = {} },
}, 5000)
local fix = actions and actions[client] and actions[client].result and actions[client].result[1]
check(fix and fix.title:find('ASLA', 1, true), 'a code action writes ASLA for LSLA', actions)
if fix then vim.lsp.util.apply_workspace_edit(fix.edit, 'utf-16') end
check(vim.api.nvim_buf_get_lines(buf, 7, 8, false)[1] == '         ASLA', 'the code action applied',
      vim.api.nvim_buf_get_lines(buf, 7, 8, false))

-- The formatting commands the manual gives for this version, as a user types them.
vim.api.nvim_buf_set_lines(buf, 7, 8, false, { ' ASLA' })
if vim.lsp.buf.format then
  vim.lsp.buf.format({ timeout_ms = 5000 })
else  -- Neovim 0.7
  vim.lsp.buf.formatting_sync(nil, 5000)
end
check(vim.api.nvim_buf_get_lines(buf, 7, 8, false)[1] == '         ASLA', 'the formatting command of the manual',
      vim.api.nvim_buf_get_lines(buf, 7, 8, false))
vim.api.nvim_buf_set_lines(buf, 7, 8, false, { ' LSLA' })
if vim.lsp.buf.format then
  vim.lsp.buf.format({ timeout_ms = 5000, range = { start = { 8, 0 }, ['end'] = { 8, 4 } } })
else
  vim.lsp.buf.range_formatting({}, { 8, 0 }, { 8, 4 })
  vim.wait(5000, function() return vim.api.nvim_buf_get_lines(buf, 7, 8, false)[1] ~= ' LSLA' end)
end
check(vim.api.nvim_buf_get_lines(buf, 7, 8, false)[1] == '         LSLA', 'the range formatting command of the manual',
      vim.api.nvim_buf_get_lines(buf, 7, 8, false))

vim.lsp.stop_client(client)
if failures == 0 then
  io.stdout:write('all passed\n')
  vim.cmd('qall!')
else
  io.stdout:write(failures .. ' failures\n')
  vim.cmd('cquit 1')
end
