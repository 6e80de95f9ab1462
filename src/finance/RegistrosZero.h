#pragma once

// Makes sure the rows with code 0 exist: the policy 0 (`seguros`), the insured person 0 "N/I"
// (`seguros_clientes`) and the insurer 0 "N/I" (`clientes`). Producer-account entries that belong to
// no policy, insured person or insurer carry 0 there and are listed through inner joins with these
// rows. A missing row is inserted with its code 0; a row that exists is left as it is, and no other
// row is ever renumbered to 0. Runs inside the caller's transaction when one is open. Throws ErroBanco.
void GaranteRegistrosZero();
