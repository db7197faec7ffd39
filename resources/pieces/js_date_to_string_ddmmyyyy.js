ov_date_string_formats.ddmmyyyy = 'dd/mm/yyyy';
