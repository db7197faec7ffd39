ov_date_formats.ddmmyyyy = 'dd/mm/yyyy';
